#include "app/platform/singleinstance.h"
#include "app/remindercontrol.h"
#include "app/ui/desktopprompt.h"
#include "app/ui/main_frm.h"
#include "calendar/lunarcli.h"
#include "data/appcontext.h"
#include "data/chineseui.h"
#include "ledger/demoledger.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTextStream>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("main", source);
}

struct Options
{
    QString home;
    QString demoYears; // empty unless --demo-ledger was given
    bool demo = false;
    bool help = false;
};

Options parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("home"), text("程序文件夹"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("demo-ledger"), text("示例帐本的年数"), QStringLiteral("YEARS")});
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, text("用法")});
    parser.parse(arguments);
    return {parser.value(QStringLiteral("home")), parser.value(QStringLiteral("demo-ledger")),
            parser.isSet(QStringLiteral("demo-ledger")), parser.isSet(QStringLiteral("help"))};
}

QString usage()
{
    return text("用法：\n"
                "  project [--home DIR]                      在 DIR 的帐本上启动程序\n"
                "  project --home DIR --demo-ledger YEARS    在空帐本中生成 YEARS 年的示例家庭帐务\n"
                "  project --lunar FROM [TO]                 逐日列出农历、节气和节日（yyyy-MM-dd）\n"
                "  project --calendar yyyy-MM                以文本显示一个月的日历\n"
                "未给出 --home 时，程序文件夹为可执行文件所在的文件夹（可写入且其中有 init1.ini 时），\n"
                "否则为 ~/.local/share/moli-finance。\n");
}

// Fills an empty ledger with a sample household, without a display or a login.
int runDemoLedger(const Options &options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool isNumber = false;
    const int years = options.demoYears.toInt(&isNumber);
    if (!isNumber || years < 1 || years > DemoLedger::maxYears) {
        err << text("年数无效：%1（应为 1 到 %2 之间的整数）").arg(options.demoYears).arg(DemoLedger::maxYears)
            << Qt::endl;
        return 2;
    }
    const QString home = AppPaths::resolve(options.home, QCoreApplication::applicationDirPath());
    SingleInstance instance(home);
    if (instance.acquire() != SingleInstance::Result::Acquired) {
        err << text("程序正在使用这个帐本，或者程序文件夹无法写入：%1").arg(home) << Qt::endl;
        return 1;
    }
    AppContext context(home);
    if (context.start() != AppContext::StartStatus::Ready) {
        err << text("无法打开帐本：%1").arg(context.paths().databaseFile()) << Qt::endl;
        return 1;
    }
    QString error;
    if (!DemoLedger::fill(context, years, &error)) {
        err << error << Qt::endl;
        return 1;
    }
    out << text("已生成 %1 年的示例帐本：%2").arg(years).arg(context.paths().databaseFile()) << Qt::endl;
    return 0;
}

int runDesktop(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ChineseUi::install(app);
    QApplication::setApplicationName(QStringLiteral("moli-finance"));
    QApplication::setApplicationDisplayName(text("墨篱家庭财务软件"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app.png")));

    DesktopPrompt prompt;
    Prompt::install(&prompt);

    const QString home = AppPaths::resolve(parseOptions(QApplication::arguments()).home,
                                           QApplication::applicationDirPath());
    SingleInstance instance(home);
    switch (instance.acquire()) {
    case SingleInstance::Result::Acquired:
        break;
    case SingleInstance::Result::AlreadyRunning:
        prompt.info(text("提示"), text("当前程序已经运行，不可多次运行!"));
        return 0;
    case SingleInstance::Result::CannotLock:
        prompt.error(Messages::systemTitle(),
                     text("程序文件夹无法写入：%1\n请检查该文件夹是否存在以及是否有写入权限。").arg(home));
        return 1;
    }

    AppContext context(home);
    switch (context.start()) {
    case AppContext::StartStatus::Ready:
        break;
    case AppContext::StartStatus::HomeNotWritable:
        prompt.error(Messages::systemTitle(),
                     text("程序文件夹无法写入：%1\n请检查该文件夹是否存在以及是否有写入权限。").arg(home));
        return 1;
    case AppContext::StartStatus::DatabaseFailed:
        // The program keeps running; every later statement reports its own failure.
        prompt.info(Messages::systemTitle(), Messages::connectionError());
        break;
    }
    ReminderControl::installInto(context.paths(), QApplication::applicationDirPath());

    Tmain_frm window(context);
    ReminderControl::stopWhenBookingBegins(context, &window);
    window.show();
    const int status = QApplication::exec();
    Prompt::install(nullptr);
    return status;
}

// Command-line outputs that need neither a display nor a login.
int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (LunarCli::handles(arguments)) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return LunarCli::run(arguments, out, err);
    }
    const Options options = parseOptions(arguments);
    if (options.help) {
        QTextStream(stdout) << usage();
        return 0;
    }
    return runDemoLedger(options);
}

bool wantsCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Options options = parseOptions(arguments);
    return LunarCli::handles(arguments) || options.demo || options.help;
}

} // namespace

int main(int argc, char *argv[])
{
    if (wantsCommandLine(argc, argv))
        return runCommandLine(argc, argv);
    return runDesktop(argc, argv);
}
