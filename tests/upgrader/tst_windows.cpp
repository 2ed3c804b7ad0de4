/*
 * Tests for the upgrader window TForm1 and for UpgraderDesktop::run, each working on its own
 * TestHome or temporary folder. A ScriptedPrompt records every message and question the code
 * shows, and feeds queued file choices and yes/no answers in order, so it must be filled before
 * the step that opens the dialog. The window is driven by clicking named child widgets or by
 * calling BitBtn1Click directly. Results are read back from checkbox states, from the recorded
 * prompt texts and from row counts in the home database.
 */
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/singleinstance.h"
#include "oldledgerfixture.h"
#include "upgrader/ui/form1.h"
#include "upgrader/ui/upgraderdesktop.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace WidgetSteps;

class UpgraderWindowTests : public QObject
{
    Q_OBJECT
private slots:
    void selectAllChecksEverySetAndUncheckingChangesNothing();
    void oldFileIsAskedForAndChecked();
    void windowRunsTheMigration();
    void refusedWhileTheProgramRuns();
};

namespace {

// Order of the six per-set boxes as setStates reports them: the expected lists below are
// positional, so payout_chk is index 1 and warn_chk index 5.
const char *const setBoxes[] = {"income_chk", "payout_chk", "item_chk", "family_chk", "auto_chk", "warn_chk"};

QList<bool> setStates(QWidget &window)
{
    QList<bool> states;
    for (const char *name : setBoxes)
        states << child<QCheckBox>(&window, name)->isChecked();
    return states;
}

} // namespace

void UpgraderWindowTests::selectAllChecksEverySetAndUncheckingChangesNothing()
{
    TestHome home;
    TForm1 window(home.context());
    window.show();
    // A freshly shown window starts with every set checked.
    QCOMPARE(setStates(window), QList<bool>(6, true));
    auto *all = child<QCheckBox>(&window, "all_chk");
    child<QCheckBox>(&window, "payout_chk")->setChecked(false);
    child<QCheckBox>(&window, "warn_chk")->setChecked(false);
    // Clicking near the left edge at mid-height toggles the box. Since all_chk starts checked,
    // this unchecks it, and the expected list shows that the two boxes cleared by hand stay
    // cleared while the rest stay checked.
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(5, all->height() / 2)); // off
    QCOMPARE(setStates(window), (QList<bool>{true, false, true, true, true, false}));
    // Checking all_chk again turns every set back on, including the two cleared by hand.
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(5, all->height() / 2)); // on
    QCOMPARE(setStates(window), QList<bool>(6, true));
}

void UpgraderWindowTests::oldFileIsAskedForAndChecked()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    TForm1 window(home.context());
    window.show();
    // Starting with no old file chosen gives exactly one message and nothing else.
    click(&window, "BitBtn2");
    QCOMPARE(prompt.texts(), QStringList{"旧数据文件不能为空,请您制定旧数据文件"});

    // A file with the right suffix but content that is not a ledger: the path still lands in
    // filename_edt, but a data file error is shown and no question is asked.
    QFile notes(dir.filePath("notes.mdb"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a ledger at all");
    notes.close();
    // Clearing first means the message count below covers only the browse step.
    prompt.clear();
    prompt.files.enqueue(dir.filePath("notes.mdb"));
    window.BitBtn1Click();
    QCOMPARE(child<QLineEdit>(&window, "filename_edt")->text(), dir.filePath("notes.mdb"));
    QCOMPARE(prompt.messages.size(), 1);
    QVERIFY(prompt.messages[0].second.startsWith("数据文件错误,请制定正确的数据文件"));
    QVERIFY(prompt.questions.isEmpty());
}

void UpgraderWindowTests::windowRunsTheMigration()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    {
        OldLedgerFixture old(dir.filePath("old.mdb"));
        old.fillHousehold();
        old.close();
    }
    TForm1 window(home.context());
    window.show();
    prompt.files.enqueue(dir.filePath("old.mdb"));
    window.BitBtn1Click();
    QVERIFY(prompt.messages.isEmpty());
    // No at the question: nothing is copied.
    prompt.answers << false << true;
    click(&window, "BitBtn2");
    QCOMPARE(home.scalar("select count(*) from t_income").toInt(), 0);
    click(&window, "BitBtn2");
    QCOMPARE(prompt.questions.size(), 2);
    QCOMPARE(prompt.questions.last().second, QString("您确认要将设置好的数据迁升到新的财务软件中吗?"));
    // Only the second run shows a message, because a declined question ends without one.
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.last().second, QString("数据迁升成功"));
    // These counts must match the income and payout rows that fillHousehold writes to the old
    // ledger.
    QCOMPARE(home.scalar("select count(*) from t_income").toInt(), 3);
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 2);
}

void UpgraderWindowTests::refusedWhileTheProgramRuns()
{
    // A bare temporary folder instead of a TestHome, so no database exists there beforehand.
    QTemporaryDir home;
    ScriptedPrompt prompt;
    SingleInstance program(home.path()); // the finance program, running on that folder
    QCOMPARE(program.acquire(), SingleInstance::Result::Acquired);
    // With the SingleInstance on that folder already acquired, run refuses with exit code 1 and
    // exactly one message.
    QCOMPARE(UpgraderDesktop::run(home.path()), 1);
    QCOMPARE(prompt.messages, (QList<ScriptedPrompt::Message>{
                                  {"系统提示", "请先退出墨篱家庭财务软件，再进行数据迁升。"}}));
    // The refusal happens before anything is written: no database file appears in the folder.
    QVERIFY(!QFile::exists(home.filePath("database")));
}

FINANCE_TEST_OBJECT(UpgraderWindowTests)
#include "tst_windows.moc"
