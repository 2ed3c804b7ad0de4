#include "app/remindercontrol.h"
#include "app/singleinstance.h"
#include "app/ui/desktopprompt.h"
#include "app/ui/main_frm.h"
#include "calendar/lunarcli.h"
#include "data/appcontext.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QTextStream>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("main", source);
}

QString homeArgument(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("home"), text("程序文件夹"), QStringLiteral("DIR")});
    parser.parse(arguments);
    return parser.value(QStringLiteral("home"));
}

int runDesktop(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("moli-finance"));
    QApplication::setApplicationDisplayName(text("墨篱家庭财务软件"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app.png")));

    DesktopPrompt prompt;
    Prompt::install(&prompt);

    const QString home = AppPaths::resolve(homeArgument(QApplication::arguments()),
                                           QApplication::applicationDirPath());
    SingleInstance instance(home);
    switch (instance.acquire()) {
    case SingleInstance::Result::Acquired:
        break;
    case SingleInstance::Result::AlreadyRunning:
        QMessageBox::information(nullptr, text("提示"), text("当前程序已经运行，不可多次运行!"));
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
    window.show();
    const int status = QApplication::exec();
    Prompt::install(nullptr);
    return status;
}

// Command-line outputs that need neither a display nor a login.
int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return LunarCli::run(QCoreApplication::arguments(), out, err);
}

bool wantsCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return LunarCli::handles(arguments);
}

} // namespace

int main(int argc, char *argv[])
{
    if (wantsCommandLine(argc, argv))
        return runCommandLine(argc, argv);
    return runDesktop(argc, argv);
}
