/*
 * Drives the warning rule list window, the rule edit dialog, the warning result window and the
 * rule store against a TestHome ledger. Each test checks list rows, context menus, prompts or
 * stored rows. Each test builds its own TestHome and, where prompts can appear, a ScriptedPrompt
 * that records texts and hands out queued answers. Rules and entries are seeded through
 * WarningFixture before a window is shown or refilled. RecordingShell stands in as the installed
 * shell so that asking for the results window can be observed without opening one.
 */
#include "warningfixture.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/appcontext.h"
#include "data/ui/reportlist.h"
#include "data/ui/shell.h"
#include "warning/ui/warn_edit_frm.h"
#include "warning/ui/warn_frm.h"
#include "warning/ui/warn_result_frm.h"
#include "warning/warningperiod.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace WarningFixture;
using namespace WidgetSteps;

class WindowTests : public QObject
{
    Q_OBJECT
private slots:
    void ruleListAlwaysEndsWithTheNewRow();
    void menusFollowTheSelection();
    void deleteAsksFirst();
    void runOpensOrRefreshesTheResults();
    void editDialogChecks_data();
    void editDialogChecks();
    void editDialogSavesAndCancels();
    void editDialogTabsThroughTheWayBeforeTheButtons();
    void storeOperations_data();
    void storeOperations();
    void resultWindowRefreshes();
    void resultWindowShowsEachFailureOnce();
    void headerClicksSortBothWays();
    void resultColumnsFitTheirContent();
};

namespace {

// Date of TestHome's fixed default clock, so entries booked on it do not depend on the real date.
const QDate today = TestHome::defaultNow().date();

// Column 0 text of each top-level row in display order. The tests use it to check which rules are
// listed and that the new-rule row comes last.
QStringList captions(const ReportList &list)
{
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts << list.topLevelItem(row)->text(0);
    return texts;
}

// Fails the current test when no row's column 0 matches exactly. With several matches the first
// one becomes the current item.
void select(ReportList &list, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = list.findItems(caption, Qt::MatchExactly, 0);
    QVERIFY(!found.isEmpty());
    list.setCurrentItem(found.first());
}

// Records the windows opened through the shell instead of opening them.
class RecordingShell : public Shell
{
public:
    // Installed for the object's lifetime and uninstalled in the destructor, so it must stay alive
    // while the window under test may call the shell.
    RecordingShell() { Shell::install(this); }
    ~RecordingShell() override { Shell::install(nullptr); }
    // Records the requested kind and returns nullptr, so the test sees only which windows were
    // asked for.
    ChildWindow *openWindow(WindowKind kind) override
    {
        opened << kind;
        return nullptr;
    }
    ChildWindow *existingWindow(WindowKind) const override { return nullptr; }
    void closeAllWindows() override {}
    QList<WindowKind> opened;
};

} // namespace

void WindowTests::ruleListAlwaysEndsWithTheNewRow()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = showAsChild(std::make_unique<Twarn_frm>(home.context()));
    QCOMPARE(captions(*window->list()), QStringList{"新建财务预警"});
    // On an empty ledger only the new-rule row is listed, and each of its seven other columns
    // holds a single space.
    QCOMPARE(window->list()->rowTexts(0).mid(1), QStringList(7, " "));

    // The stored name has blanks around it; the list below shows it trimmed and the limit 12.5
    // with two decimals.
    addRule(home, "YJ1", "  早餐 ", "ZC_0101", WarningPeriod::week(), 12.5);
    // A rule whose unit names no dictionary row is left out of the list.
    addRule(home, "YJ2", "坏的", "ZC_0102", "ZQ_99", 10);
    // fill reloads the rows from the database so the two rules inserted after showing are
    // considered.
    window->fill();
    QCOMPARE(captions(*window->list()), (QStringList{"早餐", "新建财务预警"}));
    // Only columns 1 to 6 of the rule row are compared; column 0 was checked through captions.
    QCOMPARE(window->list()->rowTexts(0).mid(1, 6),
             (QStringList{"YJ1", "早餐", "周", "12.50", "正常", "我的家庭"}));
    QVERIFY(prompt.messages.isEmpty());
}

void WindowTests::menusFollowTheSelection()
{
    TestHome home;
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 10);
    auto window = showAsChild(std::make_unique<Twarn_frm>(home.context()));
    // Menus are compared by pointer: a rule selection gets a different menu from the one returned
    // with no selection, and the new-row selection gets that same no-selection menu back.
    QMenu *nothing = window->menuForSelection();
    select(*window->list(), "早餐");
    QMenu *rule = window->menuForSelection();
    select(*window->list(), "新建财务预警");
    QCOMPARE(window->menuForSelection(), nothing);
    QVERIFY(rule != nothing);

    QStringList ruleEntries;
    // Separators are skipped and disabled entries are marked, so one comparison covers both order
    // and enabled state.
    for (QAction *action : rule->actions()) {
        if (!action->isSeparator())
            ruleEntries << action->text() + (action->isEnabled() ? "" : " (disabled)");
    }
    QCOMPARE(ruleEntries, (QStringList{"运行", "删除", "重命名 (disabled)", "属性"}));
    QCOMPARE(rule->defaultAction()->text(), QString("属性"));
    QStringList listEntries;
    for (QAction *action : nothing->actions())
        listEntries << action->text();
    QCOMPARE(listEntries, (QStringList{"新建财务预警", "刷新"}));
    QCOMPARE(nothing->defaultAction()->text(), QString("新建财务预警"));
}

void WindowTests::deleteAsksFirst()
{
    TestHome home;
    ScriptedPrompt prompt;
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 10);
    addRule(home, "YJ2", "午餐", "ZC_0102", WarningPeriod::month(), 10);
    auto window = showAsChild(std::make_unique<Twarn_frm>(home.context()));
    select(*window->list(), "午餐");
    // A false answer to the confirmation question leaves both rules stored.
    prompt.answers.enqueue(false);
    window->deleteSelected();
    QCOMPARE(prompt.texts(), QStringList{"您确定要删除该任务吗？"});
    QCOMPARE(home.scalar("select count(*) from t_sys_warn").toInt(), 2);

    // Confirming deletes only the selected rule.
    prompt.answers.enqueue(true);
    window->deleteSelected();
    QCOMPARE(home.scalar("select group_concat(warn_no) from t_sys_warn").toString(), QString("YJ1"));
    // The list refills by itself.
    QCOMPARE(captions(*window->list()), (QStringList{"早餐", "新建财务预警"}));
    // The new row cannot be deleted.
    prompt.clear();
    select(*window->list(), "新建财务预警");
    window->deleteSelected();
    QVERIFY(prompt.texts().isEmpty());
}

void WindowTests::runOpensOrRefreshesTheResults()
{
    TestHome home;
    RecordingShell shell;
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 10);
    auto window = showAsChild(std::make_unique<Twarn_frm>(home.context()));
    select(*window->list(), "早餐");
    // The action is found by its object name. Running a selected rule asks the shell for the
    // results window once.
    window->findChild<QAction *>("run_act")->trigger();
    QCOMPARE(shell.opened, QList<WindowKind>{WindowKind::WarningResults});
}

void WindowTests::editDialogChecks_data()
{
    // Each row leaves one field invalid. The limit "x" is never reported in the first three rows
    // because only one message is expected, so the checks stop at the first failure in the order
    // name, dates, limit.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    const QDate later(2030, 1, 1);
    QTest::newRow("no name") << "" << later << "x" << "预警名称不能为空" << "name_edt";
    // Tab and the ideographic space count as blanks too.
    QTest::newRow("a name of blanks") << " \t　 " << later << "x" << "预警名称不能为空" << "name_edt";
    QTest::newRow("end before begin") << "a" << QDate(2019, 12, 31) << "x"
                                      << "开始时间不能大于结束时间，请正确设置时间" << "end_dtp";
    QTest::newRow("limit no number") << "a" << later << "12元"
                                     << "您输入的金额不是有效的数值，请重新输入！" << "amt_edt";
}

void WindowTests::editDialogChecks()
{
    QFETCH(QString, name);
    QFETCH(QDate, end);
    QFETCH(QString, limit);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    TestHome home;
    ScriptedPrompt prompt;
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 10);
    // The dialog starts from a rule read back through WarnStore, as it would for a stored rule.
    WarnRule rule = *WarnStore(home.context()).load("YJ1");
    Twarn_edit_frm dialog(home.context(), rule);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    child<QLineEdit>(&dialog, "name_edt")->setText(name);
    child<QDateEdit>(&dialog, "end_dtp")->setDate(end);
    child<QLineEdit>(&dialog, "amt_edt")->setText(limit);
    // A refused save shows exactly one message, moves focus to the offending field and leaves the
    // stored name untouched.
    QVERIFY(!dialog.save());
    QCOMPARE(prompt.texts(), QStringList{message});
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(home.scalar("select warn_name from t_sys_warn").toString(), QString("早餐"));
}

void WindowTests::editDialogSavesAndCancels()
{
    TestHome home;
    ScriptedPrompt prompt;
    // A second account owns the rule so the save can be seen to reassign it to the logged-in
    // ZH_001.
    QVERIFY(home.exec("insert into t_sys_account (account_cd,account_name,account_pwd)"
                      " values ('ZH_002','隔壁','x')"));
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 10, "1", "ZH_002");
    WarnRule rule = *WarnStore(home.context()).load("YJ1");
    QCOMPARE(rule.categoryName, QString("早餐"));
    QCOMPARE(rule.unitName, QString("月"));
    Twarn_edit_frm dialog(home.context(), rule);
    dialog.show();
    auto *name = child<QLineEdit>(&dialog, "name_edt");
    auto *limit = child<QLineEdit>(&dialog, "amt_edt");
    QCOMPARE(name->text(), QString("早餐"));
    QCOMPARE(limit->text(), QString("10"));
    QVERIFY(child<QRadioButton>(&dialog, "unpause_rbt")->isChecked());
    // The category field cannot be edited in this dialog.
    QVERIFY(!child<QLineEdit>(&dialog, "item_edt")->isEnabled());

    // "取  消" drops what was typed and keeps the dialog open.
    name->setText("别的");
    click(&dialog, "reset_btn");
    QCOMPARE(name->text(), QString("早餐"));
    QVERIFY(dialog.isVisible());

    // Inner blanks are removed on save (早 饭 is stored as 早饭), a negative limit passes here, and
    // pause_rbt stores warn_way_flag 0. create_date becomes the TestHome date.
    name->setText("早 饭");
    limit->setText("-5");
    child<QRadioButton>(&dialog, "pause_rbt")->setChecked(true);
    click(&dialog, "update_btn");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(home.scalar("select warn_name || '|' || amt || '|' || warn_way_flag || '|' ||"
                         " account_cd || '|' || create_date || '|' || item_cd || '|' || cyc_unit"
                         " from t_sys_warn")
                 .toString(),
             QString("早饭|-5.0|0|ZH_001|2026-06-17|ZC_0101|ZQ_03"));
    QVERIFY(prompt.texts().isEmpty());
}

void WindowTests::editDialogTabsThroughTheWayBeforeTheButtons()
{
    TestHome home;
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 10);
    Twarn_edit_frm dialog(home.context(), *WarnStore(home.context()).load("YJ1"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    child<QLineEdit>(&dialog, "amt_edt")->setFocus();
    QStringList reached;
    // Three Tab presses starting from the limit field.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // The unit is shown only; the way of warning comes before the buttons, as on the screen.
    QCOMPARE(reached, (QStringList{"unpause_rbt", "update_btn", "reset_btn"}));
}

void WindowTests::storeOperations_data()
{
    // names is the |-joined, sorted list of warn_name values left after the operation. Insert
    // keeps the loaded row and adds a renamed one beside it.
    QTest::addColumn<StoreOperation>("operation");
    QTest::addColumn<QString>("names"); // of the stored rules afterwards

    QTest::newRow("insert") << StoreOperation::Insert << "新的|早餐";
    QTest::newRow("update") << StoreOperation::Update << "新的";
    QTest::newRow("delete") << StoreOperation::Delete << "";
}

void WindowTests::storeOperations()
{
    QFETCH(StoreOperation, operation);
    QFETCH(QString, names);
    TestHome home;
    addRule(home, "YJ900", "早餐", "ZC_0101", WarningPeriod::month(), 10);
    WarnRule rule = *WarnStore(home.context()).load("YJ900");
    rule.name = "新的";
    // Each operation must emit warningRulesChanged exactly once.
    QSignalSpy changed(&home.context().changes(), &ChangeNotifier::warningRulesChanged);
    const Result<bool> done = WarnStore(home.context()).setWarn(operation, rule, "ZH_001");
    // When ok is false the failure text is printed with the test failure.
    QVERIFY2(done.ok(), qPrintable(done.failure().text));
    QVERIFY(*done);
    QCOMPARE(home.scalar("select group_concat(warn_name, '|') from"
                         " (select warn_name from t_sys_warn order by warn_name)")
                 .toString(),
             names);
    QCOMPARE(changed.count(), 1);
}

void WindowTests::resultWindowRefreshes()
{
    TestHome home;
    ScriptedPrompt prompt;
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 10);
    auto window = showAsChild(std::make_unique<Twarn_result_frm>(home.context()));
    QCOMPARE(window->list()->topLevelItemCount(), 0);
    // An expense of 11 today against a monthly limit of 10 gives one result row once the window is
    // refreshed.
    book(home, "ZC_0101", today, 11);
    window->findChild<QAction *>("refresh_act")->trigger();
    QCOMPARE(window->list()->topLevelItemCount(), 1);
    QCOMPARE(window->list()->rowTexts(0).first(), QString("早餐"));
    // Giving the window's command again evaluates afresh, clearing the old rows.
    QVERIFY(home.exec("delete from t_payout"));
    window->reopened();
    QCOMPARE(window->list()->topLevelItemCount(), 0);
    QVERIFY(prompt.texts().isEmpty());
}

void WindowTests::resultWindowShowsEachFailureOnce()
{
    TestHome home;
    ScriptedPrompt prompt;
    book(home, "ZC_0101", today, 11);
    // Renaming t_income makes the income part of the evaluation fail. A single database message is
    // expected, while the expense entry still yields its row.
    QVERIFY(home.exec("alter table t_income rename to t_income_gone"));
    auto window = showAsChild(std::make_unique<Twarn_result_frm>(home.context()));
    QCOMPARE(prompt.texts(), QStringList{"数据库异常！请联系软件开发者"});
    QCOMPARE(window->list()->topLevelItemCount(), 1); // the expense check still ran
}

void WindowTests::headerClicksSortBothWays()
{
    ReportList list;
    list.setColumns({{"名称", 0}, {"编号", 0}});
    list.addRow({"b", "2"});
    list.addRow({"A", "3"});
    list.addRow({"c", "1"});
    list.show();
    // Reads one column top to bottom after a sort.
    const auto column = [&list](int index) {
        QStringList texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            texts << list.topLevelItem(row)->text(index);
        return texts;
    };
    // Case-insensitive; the first click sorts descending, the next one ascending, whatever
    // the column.
    list.sortByColumn(0);
    QCOMPARE(column(0), (QStringList{"c", "b", "A"}));
    // The direction flips on every call, across columns. Column 0 was just sorted descending, so
    // this call on column 1 sorts ascending and the next one descending.
    list.sortByColumn(1);
    QCOMPARE(column(1), (QStringList{"1", "2", "3"}));
    list.sortByColumn(1);
    QCOMPARE(column(1), (QStringList{"3", "2", "1"}));
}

void WindowTests::resultColumnsFitTheirContent()
{
    TestHome home;
    ScriptedPrompt prompt;
    // A limit of 1000 against 22935.2 gives a rule warning whose amount is the widest figure in
    // its column.
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 1000);
    book(home, "ZC_0101", today, 22935.2);
    book(home, "ZC_0102", today, 7.5); // no rule, nothing last month: a system warning
    // A 1400-wide window first gives every column room for its content.
    auto window = showAsChild(std::make_unique<Twarn_result_frm>(home.context()), QSize(1400, 500));
    ReportList &list = *window->list();
    QCOMPARE(list.topLevelItemCount(), 2);
    const QAbstractItemView &view = list;
    // The last column is skipped: QTreeView headers stretch their last section by default, so its
    // width follows the window.
    for (int column = 0; column + 1 < list.columnCount(); ++column) {
        const QString caption = list.headerItem()->text(column);
        QVERIFY2(list.header()->sectionSize(column) >= list.header()->sectionSizeHint(column),
                 qPrintable(caption));
        QVERIFY2(list.header()->sectionSize(column) >= view.sizeHintForColumn(column),
                 qPrintable(caption));
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            QVERIFY2(list.cutText(list.model()->index(row, column)).isEmpty(), qPrintable(caption));
    }
    QTreeWidgetItem *rule = list.findItems("早餐", Qt::MatchExactly, 0).value(0);
    QVERIFY(rule);
    // Amounts show a yuan sign, thousand separators and two decimals, e.g. 22935.2 becomes
    // ￥22,935.20, and they are right-aligned.
    QCOMPARE(rule->text(3), QString("￥22,935.20"));
    QVERIFY(rule->textAlignment(3) & Qt::AlignRight);
    // A description longer than the room left ends in "…" and its tooltip tells it whole.
    window->resize(900, 500);
    QApplication::processEvents();
    // Column 7 holds the description.
    const QModelIndex description = list.model()->index(list.indexOfTopLevelItem(rule), 7);
    QCOMPARE(list.cutText(description), rule->text(7));
    QVERIFY(list.textElideMode() == Qt::ElideRight);
}

FINANCE_TEST_OBJECT(WindowTests)
#include "windowtests.moc"
