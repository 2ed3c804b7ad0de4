/*
 * Drives the payout and income query windows the way a user would: opening one in grid view,
 * filling the condition panel, pressing its buttons and reading the listed entry numbers from the
 * view's model. openWindow writes the view setting and shows the window as a child; numbers,
 * setDates and pick are the shared steps. Each test builds its own TestHome, and the
 * ScriptedPrompt records every message, answer and proposed export path so the tests can check
 * them.
 */
#include "tst_query_ui.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/ui/hotspotsplitter.h"
#include "ledger/entrylistmodel.h"
#include "ledger/ui/entrylistview.h"
#include "query/ui/income_qry_frm.h"
#include "query/ui/payout_qry_frm.h"
#include "query/ui/queryconditionpanel.h"
#include "queryfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace QueryFixture;
using namespace WidgetSteps;

namespace {

// In the grid view.
template<typename Window>
std::unique_ptr<Window> openWindow(TestHome &home)
{
    // The view setting is written before the window is constructed, and "0" selects the grid view.
    home.context().settings().setIniValue("viewModule", "viewModule", "0");
    return showAsChild(std::make_unique<Window>(home.context()), QSize(1100, 600));
}

QStringList numbers(EntryQueryWindow &window)
{
    // Entry numbers are collected in model row order, which is the order the list shows.
    QStringList shown;
    const EntryListModel &model = window.view()->model();
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.entry(row).number;
    return shown;
}

void setDates(QWidget *window, const QDate &begin, const QDate &end)
{
    child<QDateEdit>(window, "begin_dtp")->setDate(begin);
    child<QDateEdit>(window, "end_dtp")->setDate(end);
}

void pick(QComboBox *list, const QString &text)
{
    // setCurrentIndex alone does not emit activated, since Qt sends that signal only for user
    // picks, so it is emitted here to act like a user choice.
    list->setCurrentIndex(list->findText(text));
    emit list->activated(list->currentIndex());
}

} // namespace

void tst_QueryWindows::openingListsEveryAccountThenSearchOwn()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    auto window = openWindow<Tpayout_qry_frm>(home);
    QCOMPARE(window->windowTitle(), QStringLiteral("财务支出查询"));
    // The query display period (six months) of every account, newest first.
    QStringList opening = numbers(*window);
    QVERIFY(opening.contains("ZC3"));
    QVERIFY(opening.contains("ZC6"));
    QVERIFY(!opening.contains("ZC5"));
    // The query window has no new or save button.
    QVERIFY(!window->findChild<QToolButton *>("new_btn"));
    QVERIFY(!window->findChild<QToolButton *>("save_btn"));

    // The panel starts with the cleared conditions, the same two days the cleared rows in the
    // logic test use.
    QCOMPARE(child<QDateEdit>(window.get(), "begin_dtp")->date(), QDate(2026, 6, 16));
    QCOMPARE(child<QDateEdit>(window.get(), "end_dtp")->date(), QDate(2026, 6, 17));
    QCOMPARE(child<QLineEdit>(window.get(), "begin_amt_edt")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>(window.get(), "end_amt_edt")->text(), QStringLiteral("0"));
    auto *big = child<QComboBox>(window.get(), "big_item_cmb");
    QCOMPARE(big->currentText(), QStringLiteral("全部"));
    // 全部 is the current choice and sits as the last item, after the real category names.
    QCOMPARE(big->itemText(big->count() - 1), QStringLiteral("全部"));
    QVERIFY(big->findText("餐饮") >= 0);
    QCOMPARE(child<QComboBox>(window.get(), "item_cmb")->currentText(), QStringLiteral("全部"));
    auto *member = child<QComboBox>(window.get(), "obj_cmb");
    QCOMPARE(member->currentText(), QStringLiteral("全部"));
    QVERIFY(member->findText("妈妈") >= 0);

    click(window.get(), "go_btn");
    // A search keeps to the own account, so ZC3 drops out, and the first row becomes current.
    QCOMPARE(numbers(*window), QStringList({"ZC2", "ZC1"}));
    QCOMPARE(window->view()->grid()->currentIndex().row(), 0);
    QVERIFY(prompt.messages.isEmpty());
}

void tst_QueryWindows::checkFailureRunsNothing_data()
{
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QString>("beginAmount");
    QTest::addColumn<QString>("endAmount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("begin after end") << QDate(2026, 6, 18) << "0" << "0"
                                     << "开始时间不能大于结束时间，请指定正确的时间段！" << "begin_dtp";
    QTest::newRow("lower bound only") << QDate(2026, 1, 1) << "100" << "0"
                                      << "起始金额不能大于结束金额，请指定正确的金额段！"
                                      << "begin_amt_edt";
    QTest::newRow("end amount no number") << QDate(2026, 1, 1) << "0" << "一百"
                                          << "您输入的金额不是有效的数值，请重新输入！"
                                          << "end_amt_edt";
    QTest::newRow("negative") << QDate(2026, 1, 1) << "-5" << "10"
                              << "您输入的金额不能小于0，请重新输入！" << "begin_amt_edt";
}

void tst_QueryWindows::checkFailureRunsNothing()
{
    QFETCH(QDate, begin);
    QFETCH(QString, beginAmount);
    QFETCH(QString, endAmount);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    auto window = openWindow<Tpayout_qry_frm>(home);
    // The window is made active so the test can see which field receives focus after the refusal.
    QApplication::setActiveWindow(window.get());
    const QStringList before = numbers(*window);
    setDates(window.get(), begin, QDate(2026, 6, 17));
    child<QLineEdit>(window.get(), "begin_amt_edt")->setText(beginAmount);
    child<QLineEdit>(window.get(), "end_amt_edt")->setText(endAmount);
    click(window.get(), "go_btn");
    // Exactly one message is shown, with the system-prompt title checked next.
    QCOMPARE(prompt.texts(), QStringList{message});
    QCOMPARE(prompt.messages.first().first, QStringLiteral("系统提示"));
    QCOMPARE(numbers(*window), before);
    // Focus must land on the field the message is about.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
             focus);
    // A refused search records no usage.
    QCOMPARE(home.scalar("select count(*) from t_item_hit").toInt(), 0);
}

void tst_QueryWindows::bigCategoryPickRefillsSmallList()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    // With 晚餐 disabled, the ranked list after a pick must leave it out.
    home.exec("update t_sys_item set enable_flag = 0 where item_cd = 'ZC_0103'");
    auto window = openWindow<Tpayout_qry_frm>(home);
    auto *small = child<QComboBox>(window.get(), "item_cmb");
    pick(child<QComboBox>(window.get(), "big_item_cmb"), "餐饮");
    // The expense window ranks the small categories after a pick: the disabled one is left out.
    QCOMPARE(small->currentText(), QStringLiteral("全部"));
    QCOMPARE(small->itemText(small->count() - 1), QStringLiteral("全部"));
    QVERIFY(small->findText("午餐") >= 0);
    QVERIFY(small->findText("晚餐") < 0);

    setDates(window.get(), QDate(2025, 12, 1), QDate(2026, 6, 30));
    click(window.get(), "go_btn");
    // With the small category still on 全部, every entry of the big category over the wide period is
    // listed.
    QCOMPARE(numbers(*window), QStringList({"ZC1", "ZC4", "ZC13", "ZC6", "ZC5"}));
    small->setCurrentIndex(small->findText("午餐"));
    // The spaces in the remark are dropped, so the keyword becomes it's and matches ZC6 under 午餐.
    child<QLineEdit>(window.get(), "remark_edt")->setText(" it' s");
    click(window.get(), "go_btn");
    QCOMPARE(numbers(*window), QStringList({"ZC6"}));
    QVERIFY(prompt.messages.isEmpty());
}

void tst_QueryWindows::resetAndClear()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    auto window = openWindow<Tpayout_qry_frm>(home);
    auto *big = child<QComboBox>(window.get(), "big_item_cmb");
    auto *small = child<QComboBox>(window.get(), "item_cmb");
    auto *member = child<QComboBox>(window.get(), "obj_cmb");
    auto *beginAmount = child<QLineEdit>(window.get(), "begin_amt_edt");
    auto *endAmount = child<QLineEdit>(window.get(), "end_amt_edt");
    auto *remark = child<QLineEdit>(window.get(), "remark_edt");

    // Before any search "重置" gives the cleared conditions.
    setDates(window.get(), QDate(2026, 1, 1), QDate(2026, 6, 30));
    beginAmount->setText("7");
    // With no search run yet, reset gives the cleared conditions: the typed dates and the amount 7
    // are replaced.
    click(window.get(), "reset_btn");
    QCOMPARE(child<QDateEdit>(window.get(), "begin_dtp")->date(), QDate(2026, 6, 16));
    QCOMPARE(beginAmount->text(), QStringLiteral("0"));

    setDates(window.get(), QDate(2026, 1, 1), QDate(2026, 6, 30));
    beginAmount->setText("100");
    endAmount->setText(" 500 ");
    pick(big, "餐饮");
    small->setCurrentIndex(small->findText("午餐"));
    member->setCurrentIndex(member->findText("O'Neil"));
    remark->setText("fi ne");
    click(window.get(), "go_btn");
    QVERIFY(numbers(*window).isEmpty()); // ZC6 (500.01) lies above the range

    // Clear puts the panel back to the cleared conditions but keeps the last search's conditions
    // for reset.
    click(window.get(), "clear_btn");
    QCOMPARE(child<QDateEdit>(window.get(), "begin_dtp")->date(), QDate(2026, 6, 16));
    QCOMPARE(child<QDateEdit>(window.get(), "end_dtp")->date(), QDate(2026, 6, 17));
    QCOMPARE(beginAmount->text(), QStringLiteral("0"));
    QCOMPARE(endAmount->text(), QStringLiteral("0"));
    QCOMPARE(big->currentText(), QStringLiteral("全部"));
    QCOMPARE(small->currentText(), QStringLiteral("全部"));
    QCOMPARE(member->currentText(), QStringLiteral("全部"));
    QCOMPARE(remark->text(), QString());

    // Reset now restores the conditions of the last search without their spaces: " 500 " comes
    // back as 500 and "fi ne" as fine.
    click(window.get(), "reset_btn");
    QCOMPARE(child<QDateEdit>(window.get(), "begin_dtp")->date(), QDate(2026, 1, 1));
    QCOMPARE(child<QDateEdit>(window.get(), "end_dtp")->date(), QDate(2026, 6, 30));
    QCOMPARE(beginAmount->text(), QStringLiteral("100"));
    QCOMPARE(endAmount->text(), QStringLiteral("500"));
    QCOMPARE(big->currentText(), QStringLiteral("餐饮"));
    QCOMPARE(small->currentText(), QStringLiteral("午餐"));
    QCOMPARE(member->currentText(), QStringLiteral("O'Neil"));
    QCOMPARE(remark->text(), QStringLiteral("fine"));
    QVERIFY(prompt.messages.isEmpty());
}

void tst_QueryWindows::initQuerySetsWithoutSearching()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    home.exec("update t_sys_item set enable_flag = 0 where item_cd = 'ZC_0103'");
    auto window = openWindow<Tpayout_qry_frm>(home);
    const QStringList before = numbers(*window);
    // The arguments run big, small, remark, member, end amount, begin amount, end date, then begin
    // date, as the checks below show.
    window->initQuery("餐饮", "晚餐", "饭", "不存在的人", 80, 12.5, QDate(2026, 5, 31),
                      QDate(2026, 5, 1));
    // Setting the conditions runs no search, so the list is unchanged.
    QCOMPARE(numbers(*window), before);
    QCOMPARE(child<QDateEdit>(window.get(), "begin_dtp")->date(), QDate(2026, 5, 1));
    QCOMPARE(child<QDateEdit>(window.get(), "end_dtp")->date(), QDate(2026, 5, 31));
    QCOMPARE(child<QLineEdit>(window.get(), "begin_amt_edt")->text(), QStringLiteral("12.5"));
    QCOMPARE(child<QLineEdit>(window.get(), "end_amt_edt")->text(), QStringLiteral("80"));
    QCOMPARE(child<QComboBox>(window.get(), "big_item_cmb")->currentText(), QStringLiteral("餐饮"));
    // Set from outside, the expense window lists every small category in table order.
    auto *small = child<QComboBox>(window.get(), "item_cmb");
    // 晚餐 is disabled yet still chosen, since set from outside every small category is listed.
    QCOMPARE(small->currentText(), QStringLiteral("晚餐"));
    QCOMPARE(small->itemText(0), QStringLiteral("早餐"));
    // The member that does not exist leaves the member list with no current item.
    QCOMPARE(child<QComboBox>(window.get(), "obj_cmb")->currentIndex(), -1);
    QCOMPARE(child<QLineEdit>(window.get(), "remark_edt")->text(), QStringLiteral("饭"));

    // The statement the analysis windows ask for.
    const SqlStatement statement = window->connectSqlStr("ZC_01", QDate(2026, 6, 1),
                                                         QDate(2026, 6, 30), 0, 0, QString(),
                                                         QString());
    QCOMPARE(firstColumn(home, statement), QStringList({"ZC1", "ZC4", "ZC13"}));
}

void tst_QueryWindows::deleteAndEditFromTheQuery()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    auto window = openWindow<Tpayout_qry_frm>(home);
    click(window.get(), "go_btn");
    QCOMPARE(numbers(*window), QStringList({"ZC2", "ZC1"}));

    QString editTitle;
    // The handler runs when the next modal dialog opens; it notes the title and closes the dialog
    // with Escape.
    whenModal([&editTitle](QWidget *dialog) {
        editTitle = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    click(window.get(), "edit_btn");
    QCOMPARE(editTitle, QStringLiteral("支出编辑"));
    // The edit opened on the current row, which is the first, ZC2.
    QCOMPARE(window->view()->editedRow().number, QStringLiteral("ZC2"));

    click(window.get(), "last_btn");
    // The queued true answers the confirmation that delete asks for.
    prompt.answers.enqueue(true);
    click(window.get(), "delete_btn");
    // Delete shows the confirmation and then the success message, and the row leaves both the list
    // and t_payout.
    QCOMPARE(prompt.texts(), QStringList({"你确认要永久删除这条帐务记录吗？", "删除成功"}));
    QCOMPARE(numbers(*window), QStringList({"ZC2"}));
    QCOMPARE(home.scalar("select count(*) from t_payout where payout_no = 'ZC1'").toInt(), 0);

    prompt.answers.enqueue(true);
    click(window.get(), "delete_btn");
    // After the last entry is deleted, the recorded prompts are cleared so only the empty-list
    // message is checked.
    prompt.clear();
    click(window.get(), "delete_btn");
    QCOMPARE(prompt.texts(), QStringList{"没有要删除的记录！"});
}

void tst_QueryWindows::incomeWindowIsTheTwin()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    // SR_0102 is disabled; the income list after a pick still shows every small category.
    home.exec("update t_sys_item set enable_flag = 0 where item_cd = 'SR_0102'");
    auto window = openWindow<Tincome_qry_frm>(home);
    QCOMPARE(window->windowTitle(), QStringLiteral("财务收入查询"));
    const EntryListModel &model = window->view()->model();
    // The income window renames the number and member columns for its kind.
    QCOMPARE(model.headerData(EntryListModel::NumberColumn, Qt::Horizontal).toString(),
             QStringLiteral("收入编号"));
    QCOMPARE(model.headerData(EntryListModel::MemberColumn, Qt::Horizontal).toString(),
             QStringLiteral("收入对象"));
    auto *big = child<QComboBox>(window.get(), "big_item_cmb");
    QVERIFY(big->findText("工资") >= 0);
    QVERIFY(big->findText("餐饮") < 0);
    // After a pick the income window lists every small category in table order.
    pick(big, "工资");
    auto *small = child<QComboBox>(window.get(), "item_cmb");
    // After the pick, the second item is 奖金, in table order.
    QCOMPARE(small->itemText(1), QStringLiteral("奖金"));
    click(window.get(), "go_btn");
    // SR2 belongs to another category, so only the wage income is found.
    QCOMPARE(numbers(*window), QStringList({"SR1"}));
    // The income search records two usage rows, both under module 5.
    QCOMPARE(home.scalar("select group_concat(module_cd) from t_item_hit").toString(),
             QStringLiteral("5,5"));
}

void tst_QueryWindows::panelCollapsesAndExpands()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Tpayout_qry_frm>(home);
    auto *splitter = window->findChild<HotSpotSplitter *>();
    QVERIFY(splitter);
    // The condition panel starts at size 85 and collapses to 10 on a hot-spot click.
    QCOMPARE(splitter->sizes().first(), 85);
    emit splitter->hotSpotClicked();
    QVERIFY(window->isPanelCollapsed());
    QCOMPARE(splitter->sizes().first(), 10);
    // The tooltip names the action the next click will take.
    QCOMPARE(splitter->toolTip(), QStringLiteral("点击展开"));
    emit splitter->hotSpotClicked();
    QCOMPARE(splitter->sizes().first(), 85);
    QCOMPARE(splitter->toolTip(), QStringLiteral("点击收拢"));
}

void tst_QueryWindows::exportProposesTheKindsTitle()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    auto window = openWindow<Tpayout_qry_frm>(home);
    // The queued answer is consumed by the export's save dialog.
    prompt.answers.enqueue(true);
    click(window.get(), "exp_btn");
    QCOMPARE(prompt.proposedPaths.size(), 1);
    // The proposed file name starts with the payout kind's export title.
    QVERIFY2(QFileInfo(prompt.proposedPaths.first()).fileName().startsWith("支出数据导出_"),
             qPrintable(prompt.proposedPaths.first()));
}

FINANCE_TEST_OBJECT(tst_QueryWindows)
