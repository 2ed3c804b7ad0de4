#include "app/billimportcli.h"
#include "app/commandline.h"
#include "app/programlaunch.h"
#include "app/platform/instancechannel.h"
#include "app/remindercontrol.h"
#include "app/startupprobe.h"
#include "app/balancescli.h"
#include "app/summarycli.h"
#include "app/ui/login_frm.h"
#include "app/ui/main_frm.h"
#include "calendar/lunarcli.h"
#include "data/appcontext.h"
#include "data/chineseui.h"
#include "data/commandlinerules.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "data/singleinstance.h"
#include "data/startfailure.h"
#include "data/ui/desktopprompt.h"
#include "ledger/demoledger.h"
#include "purse/samplepurses.h"
#include "schedule/sampletasks.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QProcess>
#include <QTextStream>

#include <functional>
#include <optional>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("main", source);
}

constexpr int kUsageError = 2;

// The icon drawn from its vector file stays sharp at every screen scale; the bitmap stands in
// where Qt's SVG plugins are not installed.
QIcon applicationIcon()
{
    if (QImageReader::supportedImageFormats().contains("svg"))
        return QIcon(QStringLiteral(":/app.svg"));
    return QIcon(QStringLiteral(":/app.png"));
}

// Runs work on the ledger of the command line's folder, without a display: never beside
// another program on the same ledger, and only on a ledger that opens.
int onLedger(const CommandLine &line, QTextStream &err, const std::function<int(AppContext &)> &work)
{
    const QString home = AppPaths::resolve(line.home(), QCoreApplication::applicationDirPath());
    SingleInstance instance(home);
    if (instance.acquire() != SingleInstance::Result::Acquired) {
        err << text("程序正在使用这个帐本，或者程序文件夹无法写入：%1").arg(home) << Qt::endl;
        return 1;
    }
    AppContext context(home);
    const AppContext::StartStatus started = context.start();
    if (started != AppContext::StartStatus::Ready) {
        err << StartFailure::text(context, started) << Qt::endl;
        return 1;
    }
    return work(context);
}

// Fills an empty ledger with a sample household, without a display or a login.
int runDemoLedger(const CommandLine &line)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool isNumber = false;
    const int years = line.demoYears().toInt(&isNumber);
    if (!isNumber || years < 1 || years > DemoLedger::maxYears) {
        err << text("年数无效：%1（应为 1 到 %2 之间的整数）").arg(line.demoYears()).arg(DemoLedger::maxYears)
            << Qt::endl;
        return kUsageError;
    }
    return onLedger(line, err, [&](AppContext &context) {
        // The entries and their purses are one piece of work: neither is left without the other.
        WriteTransaction sample(context.database());
        if (const Result<> filled = DemoLedger::fill(context, years); !filled) {
            err << filled.failure().text << Qt::endl;
            return 1;
        }
        if (const Result<> purses = SamplePurses::add(context); !purses) {
            err << purses.failure().text << Qt::endl;
            return 1;
        }
        if (!sample.commit()) {
            err << DataModule::databaseFailure().text << Qt::endl;
            return 1;
        }
        if (const Result<> tasks = SampleTasks::add(context, years); !tasks) {
            err << tasks.failure().text << Qt::endl;
            return 1;
        }
        out << text("已生成 %1 年的示例帐本：%2").arg(years).arg(context.paths().databaseFile()) << Qt::endl;
        return 0;
    });
}

// Imports a bill from a script, after the ledger's password.
int runImportBill(const CommandLine &line)
{
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return onLedger(line, err, [&](AppContext &context) {
        return BillImportCli::run(context,
                                  {line.billFile(), line.account(), line.dryRun(), line.acceptGuessedColumns()},
                                  in, out, err);
    });
}

// Prints a month's overview for a script, after the ledger's password.
int runSummary(const CommandLine &line)
{
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A month that is no month is refused before any ledger is opened or made.
    if (const Result<QDate> month = SummaryCli::monthOf(line.summaryMonth()); !month) {
        err << month.failure().text << Qt::endl;
        return kUsageError;
    }
    return onLedger(line, err, [&](AppContext &context) {
        return SummaryCli::run(context, {line.summaryMonth(), line.account()}, in, out, err);
    });
}

// Prints what each purse holds for a script, after the ledger's password.
int runBalances(const CommandLine &line)
{
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return onLedger(line, err, [&](AppContext &context) {
        return BalancesCli::run(context, line.account(), in, out, err);
    });
}

// Outputs that need neither a display nor a login, and a command line that was refused.
int runCommandLine(const CommandLine &line)
{
    switch (line.action()) {
    case CommandLine::Action::Calendar: {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return LunarCli::run(QCoreApplication::arguments(), out, err);
    }
    case CommandLine::Action::DemoLedger:
        return runDemoLedger(line);
    case CommandLine::Action::ImportBill:
        return runImportBill(line);
    case CommandLine::Action::Summary:
        return runSummary(line);
    case CommandLine::Action::Balances:
        return runBalances(line);
    case CommandLine::Action::Help:
        QTextStream(stdout) << CommandLine::usage();
        return 0;
    case CommandLine::Action::Desktop:
    case CommandLine::Action::Invalid:
        break;
    }
    QTextStream(stderr) << line.error() << '\n' << CommandLine::usage();
    return kUsageError;
}

// The program's windows on the ledger in home, for as long as it holds the ledger's lock.
// followUp receives what to start once that lock is let go.
int runWindows(const QString &home, DesktopPrompt &prompt, std::optional<ProgramStart> &followUp)
{
    SingleInstance instance(home);
    switch (instance.acquire()) {
    case SingleInstance::Result::Acquired:
        break;
    case SingleInstance::Result::AlreadyRunning:
        prompt.info(text("提示"), text("当前程序已经运行，不可多次运行!"));
        // The running copy may be out of reach (hidden in a tray that has gone): it comes
        // forward, through the password when its lock is on.
        InstanceChannel::askToComeForward(home);
        return 0;
    case SingleInstance::Result::CannotLock:
        prompt.error(Messages::systemTitle(), StartFailure::homeNotWritable(home));
        return 1;
    }

    AppContext context(home);
    const AppContext::StartStatus started = context.start();
    if (started != AppContext::StartStatus::Ready) {
        // One message that names the file and the reason; no window runs on a ledger it
        // cannot use.
        prompt.error(Messages::systemTitle(), StartFailure::text(context, started));
        return 1;
    }
    ReminderControl::installInto(context.paths(), QApplication::applicationDirPath());

    Tmain_frm window(context);
    ReminderControl::stopWhenBookingBegins(context, &window);
    // Without the channel (a folder whose path is too long for a socket) a second start only
    // says that the program runs.
    InstanceChannel channel;
    channel.listen(home);
    QObject::connect(&channel, &InstanceChannel::comeForwardRequested, &window, &Tmain_frm::comeForward);
    StartupProbe::watch(window.loginWindow());
    window.start();
    const int status = QApplication::exec();
    followUp = window.startAfterExit();
    return status;
}

int runDesktop(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ChineseUi::install(app);
    // The window system has taken its own options now; what is left must all be ours.
    const CommandLine line = CommandLine::parse(QApplication::arguments());
    if (line.action() != CommandLine::Action::Desktop)
        return runCommandLine(line);
    QApplication::setApplicationName(QStringLiteral("moli-finance"));
    QApplication::setApplicationDisplayName(text("墨篱家庭财务软件"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(applicationIcon());

    DesktopPrompt prompt;
    Prompt::install(&prompt);

    const QString home = AppPaths::resolve(line.home(), QApplication::applicationDirPath());
    std::optional<ProgramStart> followUp;
    const int status = runWindows(home, prompt, followUp);
    // The migration tool refuses a ledger in use: it starts only now that the lock is gone.
    if (followUp && !QProcess::startDetached(followUp->program, followUp->arguments))
        prompt.error(Messages::systemTitle(), text("数据迁升工具没有启动：%1").arg(followUp->program));
    Prompt::install(nullptr);
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = CommandLineRules::arguments(argc, argv);
    const CommandLine line = CommandLine::parse(arguments);
    if (line.action() == CommandLine::Action::Desktop
        || (line.action() == CommandLine::Action::Invalid
            && CommandLine::mayHoldWindowSystemOptions(arguments)))
        return runDesktop(argc, argv);
    QCoreApplication app(argc, argv);
    return runCommandLine(line);
}
