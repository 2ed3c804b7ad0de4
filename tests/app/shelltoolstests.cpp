/*
 * Drives the main window's shell actions: the welcome box and its buttons, the tool actions that
 * start outside programs, and the help and contact actions. Outside programs are small shell
 * scripts in a temporary folder that replaces PATH. Each script writes its arguments to a file
 * that the test reads back to learn whether, and how, it was started. Dialogs opened by the
 * actions are answered through whenModal callbacks, and messages are collected by ScriptedPrompt.
 */
#include "app/platform/externaltools.h"
#include "app/projectcontact.h"
#include "app/ui/about_frm.h"
#include "app/ui/main_frm.h"
#include "app/ui/welcome_frm.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/appcontext.h"
#include "data/ui/guidepage.h"
#include "schedule/ui/autoer_frm.h"
#include "warning/ui/warn_frm.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace WidgetSteps;

class ShellToolsTests : public QObject
{
    Q_OBJECT
private slots:
    void welcomeBoxStopsItAfterLogin();
    void welcomeButtonsLeadToTheWizards_data();
    void welcomeButtonsLeadToTheWizards();
    void toolsStartTheFirstProgramFound_data();
    void toolsStartTheFirstProgramFound();
    void helpAsksTheDesktopToOpenTheManual();
    void contactLeadsToTheManualWhenTheBuildNamesNoAddress();
};

namespace {

// A folder that stands in for the PATH, holding scripts that note how they were started.
class FakePath
{
public:
    // PATH is replaced outright, not extended, so only programs added here can be found; the old
    // value is saved first and restored by the destructor.
    FakePath() : m_saved(qgetenv("PATH"))
    {
        QDir().mkpath(m_dir.filePath("bin"));
        qputenv("PATH", QFile::encodeName(m_dir.filePath("bin")));
    }
    ~FakePath() { qputenv("PATH", m_saved); }

    // A program that writes its arguments, one per line, into `<name>.args`.
    bool add(const QString &name)
    {
        QFile script(m_dir.filePath("bin/" + name));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        // Each argument is appended as its own line. The final ': >>' creates the file even when
        // there are no arguments, so a start without arguments still leaves an empty file behind.
        // For example, sol started with --variation spider leaves sol.args holding
        // "--variation\nspider\n".
        script.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                             ": >> '%1'\n")
                         .arg(argumentsFile(name))
                         .toUtf8());
        script.close();
        // The script must be executable to be found on PATH and run.
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString argumentsFile(const QString &name) const { return m_dir.filePath(name + ".args"); }
    QString arguments(const QString &name) const
    {
        QFile file(argumentsFile(name));
        // A program that was never started reads as an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

} // namespace

void ShellToolsTests::welcomeBoxStopsItAfterLogin()
{
    TestHome home;
    ScriptedPrompt prompt;
    QVERIFY(Twelcome_frm::wanted(home.context()));
    Tmain_frm window(home.context());
    bool shown = false;
    // The box must first show unticked; ticking show_chk and closing must make wanted false, as
    // checked below.
    whenModal([&shown](QWidget *welcome) {
        shown = welcome->objectName() == "Twelcome_frm";
        QVERIFY(!child<QCheckBox>(welcome, "show_chk")->isChecked());
        child<QCheckBox>(welcome, "show_chk")->setChecked(true);
        click(welcome, "close_btn");
    });
    window.findChild<QAction *>("welcome_act")->trigger();
    QVERIFY(shown);
    QVERIFY(!Twelcome_frm::wanted(home.context()));
    // The menu still shows it, with the box ticked.
    shown = false;
    // Opened again from the menu, the box must now show show_chk ticked.
    whenModal([&shown](QWidget *welcome) {
        shown = child<QCheckBox>(welcome, "show_chk")->isChecked();
        click(welcome, "close_btn");
    });
    window.findChild<QAction *>("welcome_act")->trigger();
    QVERIFY(shown);
    // Both opened dialogs must have been counted as closed again.
    QCOMPARE(home.context().session().openDialogs, 0);
}

void ShellToolsTests::welcomeButtonsLeadToTheWizards_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("warnings") << "warn_btn" << int(WindowKind::WarningRules) << "财务预警设置向导";
    QTest::newRow("tasks") << "plan_btn" << int(WindowKind::TaskList) << "任务计划向导";
}

void ShellToolsTests::welcomeButtonsLeadToTheWizards()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    TestHome home;
    ScriptedPrompt prompt;
    Tmain_frm window(home.context());
    window.show();
    QString wizardCaption;
    bool listOpenUnderIt = false;
    // The second whenModal is set inside the first answer, so it only catches a modal opened after
    // the welcome button was clicked.
    whenModal([&](QWidget *welcome) {
        click(welcome, qPrintable(button));
        // The wizard's first page follows once the welcome window has gone.
        whenModal([&](QWidget *page) {
            wizardCaption = page->windowTitle();
            // Records whether the window of the row's kind already exists while the wizard page is
            // up.
            listOpenUnderIt = window.existingWindow(WindowKind(kind)) != nullptr;
            static_cast<QDialog *>(page)->reject();
        });
    });
    window.findChild<QAction *>("welcome_act")->trigger();
    // Polled, because the page opens after the answer above has returned.
    QTRY_COMPARE(wizardCaption, caption);
    QVERIFY(listOpenUnderIt);
    QVERIFY(window.existingWindow(WindowKind(kind)));
}

void ShellToolsTests::toolsStartTheFirstProgramFound_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("started"); // empty: none
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("message");
    // Both are on the path, and only kcalc may be started.
    QTest::newRow("a calculator") << "calculator_act" << QStringList{"xcalc", "kcalc"} << "kcalc" << ""
                                  << "";
    QTest::newRow("no calculator") << "calculator_act" << QStringList{"gedit"} << "" << ""
                                   << "计算器不存在！";
    QTest::newRow("an editor") << "notepad_act" << QStringList{"mousepad"} << "mousepad" << "" << "";
    QTest::newRow("no editor") << "notepad_act" << QStringList{} << "" << "" << "记事本不存在！";
    QTest::newRow("spider solitaire") << "spider_act" << QStringList{"sol"} << "sol"
                                      << "--variation\nspider\n" << "";
    // sol is present but the mines action must not start it, so the message is shown.
    QTest::newRow("no games") << "mines_act" << QStringList{"sol"} << "" << "" << "系统游戏不存在！";
}

void ShellToolsTests::toolsStartTheFirstProgramFound()
{
    QFETCH(QString, command);
    QFETCH(QStringList, installed);
    QFETCH(QString, started);
    QFETCH(QString, arguments);
    QFETCH(QString, message);
    TestHome home;
    ScriptedPrompt prompt;
    FakePath path;
    for (const QString &program : installed)
        QVERIFY(path.add(program));
    Tmain_frm window(home.context());
    window.findChild<QAction *>(command)->trigger();
    // When nothing should start, the one expected message must be the only prompt text.
    if (started.isEmpty()) {
        QCOMPARE(prompt.texts(), QStringList{message});
        return;
    }
    QTRY_VERIFY(QFile::exists(path.argumentsFile(started)));
    // The stand-in may still be writing when its file appears.
    QTRY_COMPARE(path.arguments(started), arguments);
    QVERIFY(prompt.texts().isEmpty());
    // Programs other than the one started must leave no arguments file.
    for (const QString &program : installed) {
        if (program != started)
            QVERIFY(!QFile::exists(path.argumentsFile(program)));
    }
}

void ShellToolsTests::helpAsksTheDesktopToOpenTheManual()
{
    TestHome home;
    ScriptedPrompt prompt;
    FakePath path;
    QVERIFY(path.add("xdg-open"));
    Tmain_frm window(home.context());
    window.findChild<QAction *>("help_act")->trigger();
    QTRY_VERIFY(QFile::exists(path.argumentsFile("xdg-open")));
    // trimmed drops the newline the script writes after the one argument.
    const QString opened = path.arguments("xdg-open").trimmed();
    QVERIFY2(opened.endsWith("/manual/index.html"), qPrintable(opened));
    // The path handed to xdg-open must point at a manual page that exists on disk.
    QVERIFY(QFile::exists(opened));
    QVERIFY(prompt.texts().isEmpty());
}

void ShellToolsTests::contactLeadsToTheManualWhenTheBuildNamesNoAddress()
{
    // The test build names no contact: nothing in the program may point at an address that
    // reaches nobody.
    QVERIFY(ProjectContact::mail().isEmpty() && ProjectContact::homePage().isEmpty());
    TestHome home;
    ScriptedPrompt prompt;
    FakePath path;
    QVERIFY(path.add("xdg-open"));
    Tabout_frm about(home.context());
    QVERIFY(!about.findChild<QPushButton *>("copy_mail_btn"));
    QVERIFY(!about.findChild<QPushButton *>("copy_group_btn"));
    QVERIFY(!about.findChild<QLabel *>("homepage_lbl"));
    // No label may carry an "example." address.
    for (const QLabel *label : about.findChildren<QLabel *>())
        QVERIFY2(!label->text().contains("example."), qPrintable(label->text()));

    Tmain_frm window(home.context());
    window.findChild<QAction *>("contact_act")->trigger();
    QTRY_VERIFY(QFile::exists(path.argumentsFile("xdg-open")));
    const QString opened = path.arguments("xdg-open").trimmed();
    // With no address built in, contact must open the manual's feedback anchor through a file URL.
    QVERIFY2(opened.startsWith("file:///") && opened.endsWith("/manual/index.html#feedback"),
             qPrintable(opened));
    QVERIFY(prompt.texts().isEmpty());
}

FINANCE_TEST_OBJECT(ShellToolsTests)
#include "shelltoolstests.moc"
