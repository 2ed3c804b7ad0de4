// The floor for the start-up measure: a bare Qt window showing a line of Chinese text, with
// the same fonts, platform and probe as the program.

#include "app/startupprobe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("墨篱家庭财务软件：请输入用户名和密码"));
    window.setWindowTitle(QStringLiteral("登录"));
    StartupProbe::watch(&window);
    window.show();
    return QApplication::exec();
}
