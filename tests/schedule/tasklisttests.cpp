/*
 * Exercises the task list window (Tautoer_frm) and the task edit dialog (Tautoer_edit_frm) against
 * a fresh TestHome database in every test. Tasks are inserted through addTask, which goes through
 * TaskStore. The test then drives the window or dialog through its actions, item texts and child
 * widgets. Results are read back three ways: as row texts, as prompt texts captured by
 * ScriptedPrompt, and as SQL reads of t_sys_autoer and t_payout. List changes that follow a store
 * write are checked with QTRY_COMPARE, which polls until the expected count or text appears.
 */
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/appcontext.h"
#include "data/cycleunit.h"
#include "data/ui/reportlist.h"
#include "schedule/taskstore.h"
#include "schedule/ui/autoer_edit_frm.h"
#include "schedule/ui/autoer_frm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace WidgetSteps;

class TaskListTests : public QObject
{
    Q_OBJECT
private slots:
    void listShowsTasksAndEndsWithTheNewRow();
    void menusFollowTheSelection();
    void runWritesAndTheListFollows();
    void deleteAsksFirst();
    void renameInPlaceStoresTheName();
    void editDialogChecks_data();
    void editDialogChecks();
    void editDialogKeepsTheLastRun();
    void editDialogChangesThePurse();
    void editDialogShownOnlyFieldsLookIt();
};

namespace {

// Taken from the clock a default TestHome runs on, so tasks built relative to it line up with what
// the window treats as today.
const QDate today = TestHome::defaultNow().date();

// Every task gets the same category ZC_0301, account ZH_001, cycle length 1 and amount 10. Begin
// is set to the day after lately, so a fresh task counts as never run. The result is the number
// TaskStore assigned; if the insert fails, it is empty.
QString addTask(TestHome &home, const QString &name, const QString &unit, const QDate &lately,
                int runDays = 0, int pauseDays = 0, const QDate &end = QDate(2999, 12, 31))
{
    AutoTask task;
    task.name = name;
    task.categoryCode = QStringLiteral("ZC_0301");
    task.unitCode = unit;
    task.cycDays = 1;
    task.runDays = runDays;
    task.pauseDays = pauseDays;
    task.begin = lately.addDays(1);
    task.end = end;
    task.lately = lately;
    task.createDate = lately;
    task.accountCode = QStringLiteral("ZH_001");
    task.amount = 10;
    QString number;
    // A failed insert only warns, so the test carries on with an empty number rather than stopping
    // here.
    if (!TaskStore(home.context()).setAutoer(StoreOperation::Insert, task, &number))
        qWarning("task not stored");
    return number;
}

// A QVERIFY failure inside this helper returns only from the helper. The calling test is marked
// failed but keeps running with the old selection.
void select(ReportList &list, const QString &caption)
{
    // Only column 0, the name column, is searched, and the caption must match whole.
    const QList<QTreeWidgetItem *> found = list.findItems(caption, Qt::MatchExactly, 0);
    QVERIFY(!found.isEmpty());
    list.setCurrentItem(found.first());
}

// The window is built over this home's context and handed back owned by the caller, so it closes
// when the test's pointer goes out of scope.
std::unique_ptr<Tautoer_frm> openList(TestHome &home)
{
    return showAsChild(std::make_unique<Tautoer_frm>(home.context()));
}

} // namespace

void TaskListTests::listShowsTasksAndEndsWithTheNewRow()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openList(home);
    // The backup task is never listed.
    QCOMPARE(window->list()->topLevelItemCount(), 1);
    // With no tasks, the only row is the new-task row, and its other columns hold single spaces,
    // not empty strings.
    QCOMPARE(window->list()->rowTexts(0).mid(0, 5), (QStringList{"新建任务计划", " ", " ", " ", " "}));

    // Lately here is the last day of a 31-day month. The expected next run is the last day of the
    // following 30-day month, because adding one month clamps the day.
    const QString rent = addTask(home, "房租", CycleUnit::month(), QDate(2026, 5, 31));
    // It has run once: its last run lies on or after its begin.
    QVERIFY(home.exec("update t_sys_autoer set begin_date = '2026-04-30' where autoer_no = ?", {rent}));
    // A daily task that runs two days and pauses one, whose end is today and whose begin is
    // tomorrow. It is expected to show no next run, "未运行" as its last run, and "已过期".
    addTask(home, "早餐", CycleUnit::day(), today, 2, 1, today);
    addTask(home, "新的", CycleUnit::month(), QDate(2026, 6, 1));
    // Three tasks plus the trailing new-task row; QTRY waits for the list to reload after the
    // inserts.
    QTRY_COMPARE(window->list()->topLevelItemCount(), 4);
    // Rows appear in insertion order here, which is also the order of the numbers JH2 and JH3.
    QCOMPARE(window->list()->rowTexts(0).mid(0, 8),
             (QStringList{"房租", "JH2", "每月执行", "2026-06-30", "2026-05-31", "正常", "正常",
                          "2026-05-31"}));
    // The last column is checked on its own because only the first eight columns are compared
    // above.
    QCOMPARE(window->list()->rowTexts(0).last(), QString("我的家庭"));
    // Over on its last day, although the engine still runs it that day: no next run then.
    QCOMPARE(window->list()->rowTexts(1).mid(0, 7),
             (QStringList{"早餐", "JH3", "每天执行,持续2天,间隔1天", " ", "未运行", " ", "已过期"}));
    // Before its first run a task has no last run to tell of.
    QCOMPARE(window->list()->rowTexts(2).mid(3, 4),
             (QStringList{"2026-07-01", "未运行", " ", "正常"}));
    QCOMPARE(window->list()->rowTexts(3).first(), QString("新建任务计划"));
    QVERIFY(prompt.messages.isEmpty());
}

void TaskListTests::menusFollowTheSelection()
{
    TestHome home;
    addTask(home, "房租", CycleUnit::month(), today);
    auto window = openList(home);
    // The menu for no selection is fetched first so later calls can be compared against this same
    // object.
    QMenu *nothing = window->menuForSelection();
    select(*window->list(), "房租");
    QMenu *task = window->menuForSelection();
    // Selecting a task row switches to a separate menu object.
    QVERIFY(task != nothing);
    QStringList entries;
    for (QAction *action : task->actions()) {
        if (!action->isSeparator())
            entries << action->text() + (action->isEnabled() ? "" : " (disabled)");
    }
    // Rename shows but is disabled in the task menu; renaming is done by editing the row text in
    // place.
    QCOMPARE(entries, (QStringList{"运行", "刷新", "删除", "重命名 (disabled)", "属性"}));
    // The default action is what the task menu runs when the row is activated without picking an
    // entry.
    QCOMPARE(task->defaultAction()->text(), QString("属性"));
    QStringList listEntries;
    for (QAction *action : nothing->actions())
        listEntries << action->text();
    QCOMPARE(listEntries, (QStringList{"新建计划", "刷新"}));
    select(*window->list(), "新建任务计划");
    // The new-task row counts as no task, so it gets back the exact list menu from before.
    QCOMPARE(window->menuForSelection(), nothing);
}

void TaskListTests::runWritesAndTheListFollows()
{
    TestHome home;
    ScriptedPrompt prompt;
    // Lately two days back on a daily task leaves yesterday and today due, so one run should write
    // two entries.
    addTask(home, "早餐", CycleUnit::day(), today.addDays(-2));
    auto window = openList(home);
    select(*window->list(), "早餐");
    window->findChild<QAction *>("run_act")->trigger();
    // isauto = '1' marks entries written by a task run, as opposed to ones typed in.
    QCOMPARE(home.scalar("select count(*) from t_payout where isauto = '1'").toInt(), 2);
    // Column 4 is the last-run column, which should now show today.
    QTRY_COMPARE(window->list()->rowTexts(0).at(4), today.toString(Qt::ISODate));
    QVERIFY(prompt.texts().isEmpty());
    // Nothing due: nothing written, and the user is told so.
    window->runTasks();
    // The total is counted without the isauto filter, so no entry of any kind was added.
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 2);
    QCOMPARE(prompt.texts(), QStringList{"没有到期的任务。"});
}

void TaskListTests::deleteAsksFirst()
{
    TestHome home;
    ScriptedPrompt prompt;
    addTask(home, "房租", CycleUnit::month(), today);
    auto window = openList(home);
    select(*window->list(), "房租");
    // The queued answer is taken by the confirmation question; false means the user said no.
    prompt.answers.enqueue(false);
    window->deleteSelected();
    QCOMPARE(prompt.texts(), QStringList{"您确定要删除该任务吗？"});
    // Only type JH_01 rows are counted, so tasks of other types in the fresh home do not affect
    // the number.
    QCOMPARE(home.scalar("select count(*) from t_sys_autoer where autoer_type_cd = 'JH_01'").toInt(), 1);
    prompt.answers.enqueue(true);
    window->deleteSelected();
    QCOMPARE(home.scalar("select count(*) from t_sys_autoer where autoer_type_cd = 'JH_01'").toInt(), 0);
    // After the delete, only the new-task row is left.
    QTRY_COMPARE(window->list()->topLevelItemCount(), 1);
}

void TaskListTests::renameInPlaceStoresTheName()
{
    TestHome home;
    ScriptedPrompt prompt;
    const QString number = addTask(home, "房租", CycleUnit::month(), QDate(2026, 5, 31));
    auto window = openList(home);
    // Editing the item text is enough to store the name. Every space is removed, not only those at
    // the ends.
    window->list()->topLevelItem(0)->setText(0, "房 租 和 物业");
    // Lately and the amount are read back too, to show that a rename leaves the other fields
    // unchanged.
    QCOMPARE(home.scalar("select autoer_name || '|' || lately_date || '|' || amt from t_sys_autoer"
                         " where autoer_no = ?", {number}).toString(),
             QString("房租和物业|2026-05-31|10.0"));
    QTRY_COMPARE(window->list()->topLevelItem(0)->text(0), QString("房租和物业"));
    // An empty name is not stored; the list shows the stored one again.
    window->list()->topLevelItem(0)->setText(0, "  ");
    QTRY_COMPARE(window->list()->topLevelItem(0)->text(0), QString("房租和物业"));
    QVERIFY(prompt.messages.isEmpty());
}

// Each row breaks one field and leaves the earlier ones valid. Amount "x" is invalid in the first
// two rows too, yet only the name or end message appears. So the checks run name, then end, then
// amount, and stop at the first failure.
void TaskListTests::editDialogChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("no name") << " " << QDate(2030, 1, 1) << "x" << "任务名称不能为空" << "name_edt";
    QTest::newRow("end before begin") << "a" << QDate(2020, 1, 1) << "x"
                                      << "开始时间不能大于结束时间，请正确设置时间" << "end_dtp";
    QTest::newRow("amount no number") << "a" << QDate(2030, 1, 1) << "1,5"
                                      << "您输入的金额不是有效的数值，请重新输入！" << "amt_edt";
}

void TaskListTests::editDialogChecks()
{
    QFETCH(QString, name);
    QFETCH(QDate, end);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    TestHome home;
    ScriptedPrompt prompt;
    // Lately is today, so begin is tomorrow, and an end well in the past falls before it.
    const QString number = addTask(home, "房租", CycleUnit::month(), today);
    const AutoTask task = *TaskStore(home.context()).load(number);
    Tautoer_edit_frm dialog(home.context(), task);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    child<QLineEdit>(&dialog, "name_edt")->setText(name);
    child<QDateEdit>(&dialog, "end_dtp")->setDate(end);
    child<QLineEdit>(&dialog, "amt_edt")->setText(amount);
    // save() refuses and returns false without closing; exactly one message is shown.
    QVERIFY(!dialog.save());
    QCOMPARE(prompt.texts(), QStringList{message});
    // Focus moves to the field the message is about, so the user can correct it at once.
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void TaskListTests::editDialogKeepsTheLastRun()
{
    TestHome home;
    ScriptedPrompt prompt;
    const QString number = addTask(home, "早餐", CycleUnit::day(), QDate(2026, 6, 10), 2, 1);
    const AutoTask task = *TaskStore(home.context()).load(number);
    Tautoer_edit_frm dialog(home.context(), task);
    dialog.show();
    // item_edt shows the name of category ZC_0301, not its code.
    QCOMPARE(child<QLineEdit>(&dialog, "item_edt")->text(), QString("房租房贷"));
    QCOMPARE(child<QLineEdit>(&dialog, "run_edt")->text(), QString("2"));
    // Run days are shown because this is a daily task.
    QVERIFY(child<QWidget>(&dialog, "run_edt")->isVisible());
    // "取  消" brings back what is stored.
    child<QLineEdit>(&dialog, "name_edt")->setText("别的");
    // reset_btn reloads the fields from the task the dialog was given, discarding the typed name.
    click(&dialog, "reset_btn");
    QCOMPARE(child<QLineEdit>(&dialog, "name_edt")->text(), QString("早餐"));

    child<QLineEdit>(&dialog, "name_edt")->setText("早 饭");
    child<QDateEdit>(&dialog, "begin_dtp")->setDate(QDate(2026, 6, 15));
    // The engine books the amount as an entry: one an entry could not hold is refused here.
    child<QLineEdit>(&dialog, "amt_edt")->setText("-3");
    click(&dialog, "update_btn");
    // A refused update leaves the dialog open.
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompt.texts(), QStringList{"金额必须大于0，请设置一个正确的值"});
    prompt.clear();
    child<QLineEdit>(&dialog, "amt_edt")->setText("3.5");
    click(&dialog, "update_btn");
    // A successful update closes the dialog.
    QVERIFY(!dialog.isVisible());
    // The stored name loses its space and begin takes the new date. Lately keeps its stored value
    // even though begin moved past it. Run and pause days stay 2 and 1.
    QCOMPARE(home.scalar("select autoer_name || '|' || amt || '|' || begin_date || '|' || lately_date"
                         " || '|' || run_days || '|' || pause_days from t_sys_autoer where autoer_no = ?",
                         {number}).toString(),
             QString("早饭|3.5|2026-06-15|2026-06-10|2|1"));
    QVERIFY(prompt.messages.isEmpty());
}

void TaskListTests::editDialogChangesThePurse()
{
    TestHome home;
    ScriptedPrompt prompt;
    // ZJ2 is inserted enabled and ZJ3 disabled, both under the task's account ZH_001.
    const QString purses = "insert into t_purse (purse_cd, account_cd, purse_name, purse_kind,"
                           " opening_amt, opening_date, enabled, sort_order) values (?, 'ZH_001', ?,"
                           " 'CXK', 0, '2026-01-01', ?, ?)";
    home.exec(purses, {"ZJ2", "工资卡", 1, 2});
    home.exec(purses, {"ZJ3", "旧卡", 0, 3});
    const QString number = addTask(home, "房租", CycleUnit::month(), today);
    // The task is pointed at the disabled card directly in SQL, since that card is not offered to
    // new choices.
    home.exec("update t_sys_autoer set purse_cd = 'ZJ3' where autoer_no = ?", {number});
    const auto offered = [](QComboBox *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    {
        // The stopped card the task books in stays offered, so saving keeps it.
        Tautoer_edit_frm dialog(home.context(), *TaskStore(home.context()).load(number));
        dialog.show();
        auto *list = child<QComboBox>(&dialog, "purse_cmb");
        // The list offers "未指定", "现金" and enabled cards. It adds the task's current disabled card,
        // marked "（已停用）", only while the task uses that card.
        QCOMPARE(offered(list), (QStringList{"未指定", "现金", "工资卡", "旧卡（已停用）"}));
        QCOMPARE(list->currentText(), QString("旧卡（已停用）"));
        // Saving with the selection unchanged keeps the disabled card's code.
        click(&dialog, "update_btn");
        QCOMPARE(home.scalar("select purse_cd from t_sys_autoer where autoer_no = ?", {number}).toString(),
                 QString("ZJ3"));
    }
    Tautoer_edit_frm dialog(home.context(), *TaskStore(home.context()).load(number));
    dialog.show();
    auto *list = child<QComboBox>(&dialog, "purse_cmb");
    // The card is picked by its shown text; findText gives its index.
    list->setCurrentIndex(list->findText("工资卡"));
    click(&dialog, "update_btn");
    QCOMPARE(home.scalar("select purse_cd from t_sys_autoer where autoer_no = ?", {number}).toString(),
             QString("ZJ2"));
    Tautoer_edit_frm again(home.context(), *TaskStore(home.context()).load(number));
    again.show();
    // A task once off the stopped card is not offered it again.
    QCOMPARE(offered(child<QComboBox>(&again, "purse_cmb")), (QStringList{"未指定", "现金", "工资卡"}));
    // Index 0 is "未指定", which is stored as NULL rather than as a code.
    child<QComboBox>(&again, "purse_cmb")->setCurrentIndex(0);
    click(&again, "update_btn");
    QVERIFY(home.scalar("select purse_cd from t_sys_autoer where autoer_no = ?", {number}).isNull());
    QVERIFY(prompt.messages.isEmpty());
}

void TaskListTests::editDialogShownOnlyFieldsLookIt()
{
    TestHome home;
    const QString number = addTask(home, "早餐", CycleUnit::day(), QDate(2026, 6, 10), 2, 1);
    Tautoer_edit_frm dialog(home.context(), *TaskStore(home.context()).load(number));
    dialog.show();
    // The base colour of the editable name field is the reference the read-only fields must differ
    // from.
    const QColor typedInto = child<QLineEdit>(&dialog, "name_edt")->palette().color(QPalette::Base);
    for (const char *name : {"item_edt", "cyc_unit_edt", "cyc_edt", "run_edt", "pause_edt"}) {
        const QLineEdit *field = child<QLineEdit>(&dialog, name);
        QVERIFY2(field->isReadOnly(), name);
        // Greyed like a disabled field, yet its text can still be selected and copied.
        QVERIFY2(field->isEnabled(), name);
        QVERIFY2(field->palette().color(QPalette::Base) != typedInto, name);
        // The active base colour is set equal to the disabled one, which gives the greyed look
        // while the field stays enabled.
        QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base),
                 field->palette().color(QPalette::Disabled, QPalette::Base));
    }
}

FINANCE_TEST_OBJECT(TaskListTests)
#include "tasklisttests.moc"
