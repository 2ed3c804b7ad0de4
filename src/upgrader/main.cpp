/*
 * Starts the upgrader either with windows or from the console. main parses the arguments before
 * any application object exists. Window mode, or arguments that fail to parse but may hold
 * window-system options, go to runWindows, which builds the QApplication and parses again once Qt
 * has taken its own options. Every other case runs under a QCoreApplication through
 * runWithoutWindows.
 */
#include "data/appcontext.h"
#include "data/chineseui.h"
#include "data/commandlinerules.h"
#include "data/messages.h"
#include "data/startfailure.h"
#include "data/ui/desktopprompt.h"
#include "upgrader/ui/form1.h"
#include "upgrader/upgradercli.h"
#include "upgrader/upgradercommandline.h"

#include <QApplication>
#include <QTextStream>

namespace {

// This is the exit status for unknown or malformed arguments, returned after the usage text is
// printed.
constexpr int kUsageError = 2;

int runWithoutWindows(const UpgraderCommandLine &line)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (line.action()) {
    case UpgraderCommandLine::Action::Migrate:
        return UpgraderCli::migrate(line, QCoreApplication::applicationDirPath(), out, err);
    case UpgraderCommandLine::Action::Help:
        out << UpgraderCommandLine::usage();
        return 0;
    case UpgraderCommandLine::Action::Windows:
    case UpgraderCommandLine::Action::Invalid:
        break;
    }
    err << line.error() << '\n' << UpgraderCommandLine::usage();
    return kUsageError;
}

int runWindows(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ChineseUi::install(app);
    const UpgraderCommandLine line = UpgraderCommandLine::parse(QApplication::arguments());
    // If the arguments still do not ask for windows after Qt has removed its own options, they
    // take the console path, even though a QApplication now exists.
    if (line.action() != UpgraderCommandLine::Action::Windows)
        return runWithoutWindows(line);
    QApplication::setApplicationName(QStringLiteral("moli-finance"));
    QApplication::setApplicationDisplayName(
        QCoreApplication::translate("main", "墨篱家庭财务数据迁升工具"));

    DesktopPrompt prompt;
    Prompt::install(&prompt);
    AppContext context(AppPaths::resolve(line.home(), QApplication::applicationDirPath()),
                       QStringLiteral("upgrader"));
    if (const AppContext::StartStatus started = context.start();
        started != AppContext::StartStatus::Ready) {
        prompt.error(Messages::systemTitle(), StartFailure::text(context, started));
        // The prompt lives on this stack, so it is uninstalled before each return to leave no
        // installed prompt pointing at a destroyed object.
        Prompt::install(nullptr);
        return 1;
    }
    TForm1 window(context);
    window.show();
    const int status = QApplication::exec();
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
