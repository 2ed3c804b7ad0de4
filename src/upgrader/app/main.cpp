/*
 * Starts the upgrader either without windows or with them, as the command line decides. main
 * parses the arguments first without any GUI object. Only a line asking for windows, or an invalid
 * one that may hold window-system options, leads to a QApplication, which parses its own arguments
 * again. Every other line runs under a QCoreApplication: migrate or help print to stdout, and
 * anything else prints the error and usage to stderr and exits with status 2.
 */
#include "data/apppaths.h"
#include "data/chineseui.h"
#include "data/commandlinerules.h"
#include "data/ui/desktopprompt.h"
#include "upgrader/ui/upgraderdesktop.h"
#include "upgrader/upgradercli.h"
#include "upgrader/upgradercommandline.h"

#include <QApplication>
#include <QTextStream>

namespace {

constexpr int kUsageError = 2;

int runWithoutWindows(const UpgraderCommandLine &line)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (line.action()) {
    case UpgraderCommandLine::Action::Migrate:
        // The executable's folder is passed to the migration, and its return value becomes the
        // exit status.
        return UpgraderCli::migrate(line, QCoreApplication::applicationDirPath(), out, err);
    case UpgraderCommandLine::Action::Help:
        out << UpgraderCommandLine::usage();
        return 0;
    case UpgraderCommandLine::Action::Windows:
    case UpgraderCommandLine::Action::Invalid:
        break;
    }
    // Reached for an invalid line; the usage follows the error so the user sees the accepted
    // forms.
    err << line.error() << '\n' << UpgraderCommandLine::usage();
    return kUsageError;
}

int runWindows(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ChineseUi::install(app);
    const UpgraderCommandLine line = UpgraderCommandLine::parse(QApplication::arguments());
    // The line is judged again as the QApplication reports it; if it no longer asks for windows,
    // it runs like a headless line, but still inside the QApplication.
    if (line.action() != UpgraderCommandLine::Action::Windows)
        return runWithoutWindows(line);
    QApplication::setApplicationName(QStringLiteral("moli-finance"));
    QApplication::setApplicationDisplayName(
        QCoreApplication::translate("main", "墨篱家庭财务数据迁升工具"));

    DesktopPrompt prompt;
    // The desktop prompt is installed only for the windowed run and removed before the local
    // object goes out of scope.
    Prompt::install(&prompt);
    const int status =
        UpgraderDesktop::run(AppPaths::resolve(line.home(), QApplication::applicationDirPath()));
    Prompt::install(nullptr);
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = CommandLineRules::arguments(argc, argv);
    const UpgraderCommandLine line = UpgraderCommandLine::parse(arguments);
    if (line.action() == UpgraderCommandLine::Action::Windows
        || (line.action() == UpgraderCommandLine::Action::Invalid
            && UpgraderCommandLine::mayHoldWindowSystemOptions(arguments)))
        return runWindows(argc, argv);
    QCoreApplication app(argc, argv);
    return runWithoutWindows(line);
}
