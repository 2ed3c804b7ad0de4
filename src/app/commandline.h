#pragma once

#include <QString>
#include <QStringList>

// The command line of `project`: what to do, and on which program folder. An unknown option,
// an option without its value, an empty value and a stray argument are refused with the
// reason, so that a typing mistake never starts the program on another ledger.
class CommandLine
{
public:
    enum class Action {
        Desktop,    // the program with its windows
        Calendar,   // --lunar or --calendar; their dates are checked by LunarCli
        DemoLedger, // --demo-ledger YEARS
        ImportBill, // --import-bill FILE [--dry-run] [--account NAME] [--accept-guessed-columns]
        Summary,    // --summary [yyyy-MM] [--account NAME]
        Balances,   // --balances [--account NAME]
        Help,
        Invalid,    // error() says why
    };

    // The arguments with the program's name first.
    static CommandLine parse(const QStringList &arguments);
    // True when the arguments hold single-dash words such as -platform, which only the
    // window system knows: they are judged again once it has taken its own.
    static bool mayHoldWindowSystemOptions(const QStringList &arguments);
    static QString usage();

    Action action() const { return m_action; }
    QString home() const { return m_home; }
    QString demoYears() const { return m_demoYears; }
    QString billFile() const { return m_billFile; }
    QString account() const { return m_account; }
    QString summaryMonth() const { return m_summaryMonth; } // as typed; checked by SummaryCli
    bool dryRun() const { return m_dryRun; }
    bool acceptGuessedColumns() const { return m_acceptGuessedColumns; }
    QString error() const { return m_error; }

private:
    Action m_action = Action::Invalid;
    QString m_home;
    QString m_demoYears;
    QString m_billFile;
    QString m_account;
    QString m_summaryMonth;
    bool m_dryRun = false;
    bool m_acceptGuessedColumns = false;
    QString m_error;
};
