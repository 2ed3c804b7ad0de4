#pragma once

#include "upgrader/dataset.h"

#include <QList>
#include <QString>
#include <QStringList>

// The command line of `upgrader`. Without --from the windows open; with it the migration runs
// at once without windows, on the data sets of --sets (all when not given). Anything unknown,
// missing or empty is refused with the reason, so that a typing mistake never migrates into
// another ledger.
class UpgraderCommandLine
{
public:
    enum class Action { Windows, Migrate, Help, Invalid };

    // The arguments with the program's name first.
    static UpgraderCommandLine parse(const QStringList &arguments);
    // Single-dash words such as -platform belong to the window system; judged again later.
    static bool mayHoldWindowSystemOptions(const QStringList &arguments);
    static QString usage();

    Action action() const { return m_action; }
    QString home() const { return m_home; }
    QString from() const { return m_from; }
    QList<DataSet> sets() const { return m_sets; }
    QString error() const { return m_error; }

private:
    Action m_action = Action::Invalid;
    QString m_home;
    QString m_from;
    QList<DataSet> m_sets;
    QString m_error;
};
