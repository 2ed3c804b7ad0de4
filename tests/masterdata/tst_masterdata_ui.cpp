/*
 * Drives the category window Titem_frm and the family member window Tfamily_frm, with their add
 * and edit dialogs, through their widgets. It then checks both what the widgets show and the rows
 * written to t_sys_item and t_sys_family. Each test builds a fresh TestHome, which supplies the
 * database and context, and a ScriptedPrompt, which records every message and hands out queued
 * answers and file names; prompt.texts() therefore lists exactly what a user would have been told.
 * A modal dialog is driven by a whenModal callback registered before the click that opens it,
 * because that click blocks until the dialog closes. Modeless dialogs are fetched from the window
 * and handled directly. The anonymous helpers read the grid's current row and open windows at a
 * fixed size.
 */
#include "tst_masterdata_ui.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/workbookreader.h"
#include "common/widgetsteps.h"
#include "data/appclock.h"
#include "data/ui/hotspotsplitter.h"
#include "data/ui/sqlrowsmodel.h"
#include "masterdata/familystore.h"
#include "masterdata/ui/family_add_frm.h"
#include "masterdata/ui/family_edit_frm.h"
#include "masterdata/ui/family_frm.h"
#include "masterdata/ui/item_add_frm.h"
#include "masterdata/ui/item_edit_frm.h"
#include "masterdata/ui/item_frm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace WidgetSteps;

namespace {

// Maps the grid's current index to its model row and reads item_cd there. The tests use it to see
// which category a save, delete or search has made current.
QString currentCode(Titem_frm &window)
{
    const QModelIndex current = window.grid()->currentIndex();
    return window.model().value(current.row(), "item_cd").toString();
}

// Same as currentCode but reads member_name, for the family window, whose current row identifies a
// member by name in these tests.
QString currentMember(Tfamily_frm &window)
{
    const QModelIndex current = window.grid()->currentIndex();
    return window.model().value(current.row(), "member_name").toString();
}

// Returns a single scalar query result as an int, mostly for count(*) checks proving that a
// refused or failed action wrote or deleted nothing.
int count(TestHome &home, const QString &statement)
{
    return home.scalar(statement).toInt();
}

// Builds a window of the given type on the home's context and shows it through showAsChild at
// 900×500. The returned unique_ptr owns it, so reset() destroys the window, which
// dialogsSetTheDialogOpenFlag relies on.
template<typename Window>
std::unique_ptr<Window> openWindow(TestHome &home)
{
    return showAsChild(std::make_unique<Window>(home.context()), QSize(900, 500));
}

// Stores two members directly through FamilyStore, bypassing the dialogs. Later tests count on
// them receiving CY1 and CY2 in this order. That is why deleting CY2 removes the second one and
// why the next member added becomes CY3.
void addMembers(TestHome &home)
{
    FamilyStore store(home.context());
    QVERIFY(store.setFamily("0", "", "爸爸", "XB_01", "父亲", QDate(1970, 3, 8), "", 1));
    QVERIFY(store.setFamily("0", "", "妈妈", "XB_02", "母亲", QDate(1972, 5, 1), "", 1));
}

} // namespace

void tst_MasterDataWindows::addSmallCategoryBecomesCurrent()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Titem_frm>(home);
    Titem_add_frm *dialog = window->addDialog();
    // prepare(false) is the mode in which the parent combo is enabled and filled with big
    // categories of the chosen type, as checked just below.
    dialog->prepare(false);
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("新增科目"));
    auto *type = child<QComboBox>(dialog, "item_type_cmb");
    auto *parent = child<QComboBox>(dialog, "parent_item_cmb");
    // Defaults: the expense type, its first big category as parent, and a limit of 0.
    QCOMPARE(type->currentText(), QStringLiteral("支出"));
    QCOMPARE(parent->currentText(), QStringLiteral("餐饮"));
    QVERIFY(parent->isEnabled());
    QCOMPARE(child<QLineEdit>(dialog, "max_value_edt")->text(), QStringLiteral("0"));

    // Changing the type offers the income big categories as parents.
    type->setCurrentIndex(type->findText("收入"));
    // Switching the type refills the parent combo with that type's big categories and selects the
    // first one.
    QCOMPARE(parent->currentText(), QStringLiteral("工资"));
    type->setCurrentIndex(type->findText("支出"));
    parent->setCurrentIndex(parent->findText("交通"));

    // The name has an inner space that the stored name loses, and the sort value is typed into an
    // editable combo rather than picked.
    child<QLineEdit>(dialog, "item_name_edt")->setText("共享 单车");
    child<QLineEdit>(dialog, "max_value_edt")->setText("50");
    child<QComboBox>(dialog, "sort_cmb")->setCurrentText("0.8");
    child<QPlainTextEdit>(dialog, "remark")->setPlainText("扫码");
    // again_btn saves and continues, and no message may appear on success.
    click(dialog, "again_btn");
    QVERIFY(prompt.messages.isEmpty());
    // "存盘继续" leaves the dialog open and empty, the list behind shows the new category.
    QVERIFY(dialog->isVisible());
    QCOMPARE(child<QLineEdit>(dialog, "item_name_edt")->text(), QString());
    // The new code is the parent code plus a two-digit serial, here ZC_02 followed by 05, the next
    // free serial the test expects under that parent.
    QCOMPARE(currentCode(*window), QStringLiteral("ZC_0205"));
    // One concatenated query checks every stored field at once. max_value reads back as 50.0
    // because the column holds a real, and a new category has enable_flag 1.
    QCOMPARE(home.scalar("select item_name||'|'||parent_item_cd||'|'||max_value||'|'||sort_height"
                         "||'|'||item_remark||'|'||enable_flag from t_sys_item"
                         " where item_cd = 'ZC_0205'").toString(),
             QStringLiteral("共享单车|ZC_02|50.0|0.8|扫码|1"));

    // After the reset the dialog is back on its first parent, so this save lands under ZC_01 as
    // ZC_0106. save_btn, unlike again_btn, closes the dialog.
    child<QLineEdit>(dialog, "item_name_edt")->setText("宵夜");
    click(dialog, "save_btn");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(currentCode(*window), QStringLiteral("ZC_0106"));
}

void tst_MasterDataWindows::addBigCategoryInBigMode()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Titem_frm>(home);
    // Registered before N4 is triggered, because the dialog opened by that action is modal and the
    // trigger call returns only after this callback has clicked save.
    whenModal([](QWidget *dialog) {
        auto *parent = child<QComboBox>(dialog, "parent_item_cmb");
        // In this mode the parent combo shows a fixed placeholder with trailing spaces and stays
        // disabled even after the type changes.
        QCOMPARE(parent->currentText(), QStringLiteral("不用填写  "));
        QVERIFY(!parent->isEnabled());
        auto *type = child<QComboBox>(dialog, "item_type_cmb");
        type->setCurrentIndex(type->findText("收入"));
        QCOMPARE(parent->currentText(), QStringLiteral("不用填写  "));
        child<QLineEdit>(dialog, "item_name_edt")->setText("租金");
        click(dialog, "save_btn");
    });
    // The income big category saved by the callback gets the next two-digit code, SR_05, and
    // parent_item_cd '0', which marks a big category.
    window->findChild<QAction *>("N4")->trigger();
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(currentCode(*window), QStringLiteral("SR_05"));
    QCOMPARE(home.scalar("select parent_item_cd from t_sys_item where item_cd = 'SR_05'").toString(),
             QStringLiteral("0"));
}

void tst_MasterDataWindows::addRefusesBadInputAndWritesNothing_data()
{
    // Each row gives the typed inputs, the one message expected, the widget that should hold focus
    // afterwards and the category the list should show.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("shown"); // the list's current row afterwards; empty: unchanged
    // Names are compared after their spaces are removed, so "晚 餐" clashes with the existing 晚餐.
    // The list then moves to that category, ZC_0103.
    QTest::newRow("name taken: that category is shown")
        << "晚 餐" << "0" << "0" << "您新增的科目晚餐已经存在,请重新指定一个科目名称!"
        << "item_name_edt" << "ZC_0103";
    // A name of spaces only is empty once stripped and is refused with the message given here.
    QTest::newRow("spaces only") << "   " << "0" << "0" << "科目类型不能为空，请正确输入！"
                                 << "item_name_edt" << "";
    // A limit that does not parse as a number is refused, and focus returns to the limit field.
    QTest::newRow("limit not a number") << "夜宵" << "十元" << "0"
                                        << "您输入的金额不是有效的数值，请重新输入！"
                                        << "max_value_edt" << "";
    // The sort value is parsed the same way, and focus returns to the sort combo.
    QTest::newRow("sort not a number") << "夜宵" << "0" << "高" << "您输入的排序值不是有效的数值，请重新输入！"
                                       << "sort_cmb" << "";
}

void tst_MasterDataWindows::addRefusesBadInputAndWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, limit);
    QFETCH(QString, sort);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, shown);
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Titem_frm>(home);
    const int before = count(home, "select count(*) from t_sys_item");
    const QString current = currentCode(*window);
    Titem_add_frm *dialog = window->addDialog();
    dialog->prepare(false);
    dialog->show();
    // The dialog is made the active window so that QApplication::focusWidget() below reports the
    // field the dialog focused after refusing.
    QApplication::setActiveWindow(dialog);
    child<QLineEdit>(dialog, "item_name_edt")->setText(name);
    child<QLineEdit>(dialog, "max_value_edt")->setText(limit);
    child<QComboBox>(dialog, "sort_cmb")->setCurrentText(sort);
    click(dialog, "save_btn");
    // Exactly one message, titled 系统提示, is shown, and the dialog stays open for correction.
    QCOMPARE(prompt.texts(), QStringList{message});
    QCOMPARE(prompt.messages.first().first, QStringLiteral("系统提示"));
    QVERIFY(dialog->isVisible());
    // Only the duplicate-name case moves the list; every other refusal leaves the current row
    // where it was.
    QCOMPARE(currentCode(*window), shown.isEmpty() ? current : shown);
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
             focus);
    // An unchanged row count proves the refusal inserted nothing.
    QCOMPARE(count(home, "select count(*) from t_sys_item"), before);
}

void tst_MasterDataWindows::editFromWindowKeepsParentAndType()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Titem_frm>(home);
    QVERIFY(window->model().rowCount() > 0);
    // rowWith finds the model row whose item_cd matches, and setting the grid's current index
    // there picks what edit_btn will open.
    const int row = window->model().rowWith("item_cd", "ZC_0102");
    window->grid()->setCurrentIndex(window->model().index(row, 0));
    whenModal([](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("收入编辑"));
        QCOMPARE(child<QComboBox>(dialog, "parent_item_cmb")->currentText(), QStringLiteral("餐饮"));
        QCOMPARE(child<QComboBox>(dialog, "item_type_cmb")->currentText(), QStringLiteral("支出"));
        // Parent and type are locked while editing, so a small category cannot move to another big
        // category or type.
        QVERIFY(!child<QComboBox>(dialog, "parent_item_cmb")->isEnabled());
        QVERIFY(!child<QComboBox>(dialog, "item_type_cmb")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "item_name_edt")->text(), QStringLiteral("午餐"));
        // The name stays: the uniqueness test passes although the name exists.
        child<QLineEdit>(dialog, "max_value_edt")->setText("35.5");
        // Checking enable_chk stores enable_flag 0, as the query below shows, and the grid then
        // shows the category as 禁用.
        child<QCheckBox>(dialog, "enable_chk")->setChecked(true);
        click(dialog, "update_btn");
    });
    // edit_btn opens the modal edit dialog handled by the callback above.
    click(window.get(), "edit_btn");
    QVERIFY(prompt.messages.isEmpty());
    // editedRow keeps the row the last edit dialog was prepared from.
    QCOMPARE(window->editedRow().code, QStringLiteral("ZC_0102"));
    QCOMPARE(home.scalar("select max_value||'|'||enable_flag||'|'||parent_item_cd||'|'||item_type_cd"
                         " from t_sys_item where item_cd = 'ZC_0102'").toString(),
             QStringLiteral("35.5|0|ZC_01|ZC"));
    QCOMPARE(currentCode(*window), QStringLiteral("ZC_0102"));
    const int edited = window->model().rowWith("item_cd", "ZC_0102");
    QCOMPARE(window->model().value(edited, "enable_name").toString(), QStringLiteral("禁用"));
    // The limit reads as an amount in the grid, and stays a number behind it.
    int limitColumn = -1;
    for (int column = 0; column < window->model().columnCount(); ++column) {
        if (window->model().headerData(column, Qt::Horizontal).toString().startsWith("科目录入最大值"))
            limitColumn = column;
    }
    const QModelIndex limit = window->model().index(edited, limitColumn);
    // The display text has two decimals (35.50), the edit role keeps the raw double 35.5, and the
    // cell is right-aligned like an amount.
    QCOMPARE(limit.data().toString(), QStringLiteral("35.50"));
    QCOMPARE(limit.data(Qt::EditRole).toDouble(), 35.5);
    QVERIFY(limit.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

    // A big category shows no parent.
    Titem_edit_frm *dialog = window->editDialog();
    // A row built by hand with parent "0" stands for a big category, so prepare fills the dialog
    // without going through the list.
    CategoryRow big{"ZC_01", "餐饮", "0", "ZC", 0, 1, QString(), true};
    dialog->prepare(big);
    // For a big category the parent combo shows -1 instead of a category name.
    QCOMPARE(child<QComboBox>(dialog, "parent_item_cmb")->currentText(), QStringLiteral("-1"));
    QCOMPARE(child<QComboBox>(dialog, "sort_cmb")->currentText(), QStringLiteral("1"));
    child<QLineEdit>(dialog, "item_name_edt")->setText("交通");
    dialog->show();
    click(dialog, "update_btn");
    // Renaming to a name that another category uses is refused with the same text the add dialog
    // uses.
    QCOMPARE(prompt.texts(), QStringList{"您新增的科目交通已经存在,请重新指定一个科目名称!"});
    // The category that has the name becomes the current row.
    QCOMPARE(currentCode(*window), QStringLiteral("ZC_02"));
    // "取  消" fills the dialog again from the row.
    click(dialog, "reset_btn");
    QCOMPARE(child<QLineEdit>(dialog, "item_name_edt")->text(), QStringLiteral("餐饮"));
}

void tst_MasterDataWindows::filterByTypeAndBigCategory()
{
    TestHome home;
    ScriptedPrompt prompt;
    // Disabling ZC_0103 beforehand gives the enable filter exactly one disabled row to find.
    home.exec("update t_sys_item set enable_flag = 0 where item_cd = 'ZC_0103'");
    auto window = openWindow<Titem_frm>(home);
    auto *type = child<QComboBox>(window.get(), "item_type_cmb");
    auto *big = child<QComboBox>(window.get(), "big_item_cmb");
    auto *small = child<QComboBox>(window.get(), "item_cmb");
    auto *enabled = child<QComboBox>(window.get(), "enable_cmb");
    QCOMPARE(type->currentText(), QStringLiteral("全部"));
    // While the type is 全部 the big-category combo holds only one entry.
    QCOMPARE(big->count(), 1);
    QCOMPARE(enabled->currentText(), QStringLiteral("全部"));

    type->setCurrentIndex(type->findText("支出"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it itself to make the window refill the dependent combo.
    emit type->activated(type->currentIndex());
    // After a type is chosen, the big combo lists only that type's big categories, with the 全部
    // entry placed last.
    QCOMPARE(big->itemText(big->count() - 1), QStringLiteral("全部"));
    QVERIFY(big->findText("餐饮") >= 0);
    QVERIFY(big->findText("工资") < 0);
    big->setCurrentIndex(big->findText("餐饮"));
    emit big->activated(big->currentIndex());
    QCOMPARE(small->currentText(), QStringLiteral("全部"));
    // Five small categories under ZC_01 plus the 全部 entry make six items.
    QCOMPARE(small->count(), 6);

    const auto shownCodes = [&] {
        QStringList codes;
        for (int row = 0; row < window->model().rowCount(); ++row)
            codes << window->model().value(row, "item_cd").toString();
        return codes;
    };
    // With a big category chosen and small left at 全部, the search lists the big category itself
    // followed by its small ones in code order.
    click(window.get(), "search_btn");
    QCOMPARE(shownCodes(),
             QStringList({"ZC_01", "ZC_0101", "ZC_0102", "ZC_0103", "ZC_0104", "ZC_0105"}));
    // The enable filter narrows the same search to the one category disabled above.
    enabled->setCurrentIndex(enabled->findText("禁用"));
    click(window.get(), "search_btn");
    QCOMPARE(shownCodes(), QStringList({"ZC_0103"}));
    enabled->setCurrentIndex(enabled->findText("全部"));
    // A chosen small category narrows the result to that single code.
    small->setCurrentIndex(small->findText("买菜"));
    click(window.get(), "search_btn");
    QCOMPARE(shownCodes(), QStringList({"ZC_0104"}));
    QVERIFY(prompt.messages.isEmpty());
}

void tst_MasterDataWindows::deleteCategoryRules()
{
    TestHome home;
    ScriptedPrompt prompt;
    // A booking on SR_0101 makes that category undeletable, and the refusal comes without any
    // question.
    home.exec("insert into t_income(income_no,income_date,income_account_cd,income_item_cd,"
              "income_amt) values('SR1','2026-06-01','ZH_001','SR_0101',10)");
    auto window = openWindow<Titem_frm>(home);
    // Makes the category with the given code current, as a click in the grid would.
    const auto select = [&](const QString &code) {
        window->grid()->setCurrentIndex(window->model().index(window->model().rowWith("item_cd", code), 0));
    };
    select("SR_0101");
    click(window.get(), "delete_btn");
    QCOMPARE(prompt.texts(), QStringList{"不能删除该科目，因为存在该科目的帐务数据，请先删除该科目下的帐务数据"});
    QVERIFY(prompt.questions.isEmpty());

    // A big category that still has small ones would orphan them.
    prompt.clear();
    select("SR_01");
    click(window.get(), "delete_btn");
    QCOMPARE(prompt.texts(), QStringList{"不能删除该科目，因为该科目下还有子科目，请先删除它的子科目"});
    QVERIFY(prompt.questions.isEmpty());
    // The refused big category is still in the table.
    QCOMPARE(count(home, "select count(*) from t_sys_item where item_cd = 'SR_01'"), 1);

    // The question names the category.
    prompt.clear();
    select("SR_0102");
    // The queued No answers the confirmation, so nothing is deleted and the current row stays on
    // SR_0102 for the next attempt.
    prompt.answers.enqueue(false);
    click(window.get(), "delete_btn");
    // A small category is named in the question as big-->small.
    QCOMPARE(prompt.texts(), QStringList{"你确认要永久删除科目“工资-->奖金”吗？"});
    QCOMPARE(count(home, "select count(*) from t_sys_item where item_cd = 'SR_0102'"), 1);

    prompt.clear();
    prompt.answers.enqueue(true);
    click(window.get(), "delete_btn");
    // On Yes, a success message follows the question, and the model reloads without the deleted
    // row.
    QCOMPARE(prompt.texts(), QStringList({"你确认要永久删除科目“工资-->奖金”吗？", "删除成功"}));
    QCOMPARE(count(home, "select count(*) from t_sys_item where item_cd = 'SR_0102'"), 0);
    QCOMPARE(window->model().rowWith("item_cd", "SR_0102"), -1);
    // The list starts again on its first row, not on whichever category moved up.
    QCOMPARE(window->grid()->currentIndex().row(), 0);

    // A big category without small ones may go.
    prompt.clear();
    select("ZC_09");
    prompt.answers.enqueue(true);
    click(window.get(), "delete_btn");
    // A big category is named alone, without an arrow.
    QCOMPARE(prompt.texts(), QStringList({"你确认要永久删除科目“其他支出”吗？", "删除成功"}));
    QCOMPARE(count(home, "select count(*) from t_sys_item where item_cd = 'ZC_09'"), 0);
}

void tst_MasterDataWindows::searchStartsOnTheFirstRow()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Titem_frm>(home);
    // last_btn moves far down the list, so a search that kept the row would fail the check below.
    click(window.get(), "last_btn");
    QVERIFY(window->grid()->currentIndex().row() > 10);
    auto *type = child<QComboBox>(window.get(), "item_type_cmb");
    auto *big = child<QComboBox>(window.get(), "big_item_cmb");
    type->setCurrentIndex(type->findText("支出"));
    emit type->activated(type->currentIndex());
    big->setCurrentIndex(big->findText("餐饮"));
    emit big->activated(big->currentIndex());
    click(window.get(), "search_btn");
    // After the search, the first matching row, the big category ZC_01, is current.
    QCOMPARE(currentCode(*window), QStringLiteral("ZC_01"));

    // Also when the old current category is still listed further down.
    click(window.get(), "last_btn");
    QCOMPARE(currentCode(*window), QStringLiteral("ZC_0105"));
    click(window.get(), "search_btn");
    QCOMPARE(currentCode(*window), QStringLiteral("ZC_01"));
    QVERIFY(prompt.messages.isEmpty());
}

void tst_MasterDataWindows::failedDeleteDoesNotClaimSuccess()
{
    TestHome home;
    ScriptedPrompt prompt;
    // This trigger aborts every delete on t_sys_item, so the confirmed delete fails inside the
    // database.
    QVERIFY(home.exec("create trigger keep_items before delete on t_sys_item"
                      " begin select raise(abort, 'kept'); end"));
    auto window = openWindow<Titem_frm>(home);
    window->grid()->setCurrentIndex(window->model().index(window->model().rowWith("item_cd", "ZC_0101"), 0));
    prompt.answers.enqueue(true);
    click(window.get(), "delete_btn");
    // The window reports the database error after the question instead of the success message.
    QCOMPARE(prompt.texts(),
             QStringList({"你确认要永久删除科目“餐饮-->早餐”吗？", "数据库异常！请联系软件开发者"}));
}

void tst_MasterDataWindows::deletingLastRowsNeverCrashes()
{
    TestHome home;
    ScriptedPrompt prompt;
    addMembers(home);
    auto window = openWindow<Tfamily_frm>(home);
    // last_btn makes the second member current.
    click(window.get(), "last_btn");
    QCOMPARE(currentMember(*window), QStringLiteral("妈妈"));
    // Another window deletes the current member first; the delete still goes through.
    home.exec("delete from t_sys_family where member_cd = 'CY2'");
    prompt.answers.enqueue(true);
    click(window.get(), "delete_btn");
    // After the delete the list is reloaded and the one remaining member becomes current.
    QCOMPARE(window->model().rowCount(), 1);
    QCOMPARE(currentMember(*window), QStringLiteral("爸爸"));
    prompt.answers.enqueue(true);
    click(window.get(), "delete_btn");
    QCOMPARE(window->model().rowCount(), 0);
    prompt.clear();
    // With no rows left, delete, edit and next are all clicked. Only delete speaks, with the
    // nothing-to-delete message, and none of them fails on the missing current row.
    click(window.get(), "delete_btn");
    click(window.get(), "edit_btn");
    click(window.get(), "next_btn");
    QCOMPARE(prompt.texts(), QStringList{"没有要删除的记录！"});
}

void tst_MasterDataWindows::navigationButtonsFollowTheRow()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Titem_frm>(home);
    auto *first = child<QToolButton>(window.get(), "first_btn");
    auto *prior = child<QToolButton>(window.get(), "prior_btn");
    auto *next = child<QToolButton>(window.get(), "next_btn");
    auto *last = child<QToolButton>(window.get(), "last_btn");
    QCOMPARE(window->grid()->currentIndex().row(), 0);
    // At row 0 first and prior are disabled while next and last are enabled; at the last row it is
    // the reverse.
    QVERIFY(!first->isEnabled() && !prior->isEnabled() && next->isEnabled() && last->isEnabled());
    click(window.get(), "next_btn");
    QCOMPARE(window->grid()->currentIndex().row(), 1);
    QVERIFY(first->isEnabled() && prior->isEnabled());
    click(window.get(), "last_btn");
    QCOMPARE(window->grid()->currentIndex().row(), window->model().rowCount() - 1);
    QVERIFY(first->isEnabled() && prior->isEnabled() && !next->isEnabled() && !last->isEnabled());

    // The wheel turned towards the user moves to the next row, away to the previous.
    click(window.get(), "first_btn");
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A y angle delta of -120 is one wheel notch towards the user. It goes to a filter combo here
    // and to the grid's viewport below, and both move the current row rather than scrolling.
    QWheelEvent towards(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(child<QWidget>(window.get(), "item_type_cmb"), &towards);
    QCOMPARE(window->grid()->currentIndex().row(), 1);
    QWheelEvent away(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->grid()->viewport(), &away);
    QCOMPARE(window->grid()->currentIndex().row(), 0);

    // "刷新" puts the cursor on the second expense category.
    click(window.get(), "refresh_btn");
    // refresh_btn makes ZC_02 current, not row 0.
    QCOMPARE(currentCode(*window), QStringLiteral("ZC_02"));
}

void tst_MasterDataWindows::panelCollapsesAndExpands()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Tfamily_frm>(home);
    auto *splitter = window->findChild<HotSpotSplitter *>();
    QVERIFY(splitter);
    QVERIFY(!window->isPanelCollapsed());
    // Each hotSpotClicked toggles the panel. Collapsed leaves the first pane 10 pixels wide,
    // expanded restores it to 43, and the tooltip switches between the expand and collapse hints.
    emit splitter->hotSpotClicked();
    QVERIFY(window->isPanelCollapsed());
    QCOMPARE(splitter->sizes().first(), 10);
    QCOMPARE(splitter->toolTip(), QStringLiteral("点击展开"));
    emit splitter->hotSpotClicked();
    QVERIFY(!window->isPanelCollapsed());
    QCOMPARE(splitter->sizes().first(), 43);
    QCOMPARE(splitter->toolTip(), QStringLiteral("点击收拢"));
}

void tst_MasterDataWindows::exitClosesTheFrame()
{
    TestHome home;
    ScriptedPrompt prompt;
    // A real QMdiArea is used because exit_btn has to close the sub-window around the window, not
    // just the window.
    QMdiArea area;
    auto *window = new Titem_frm(home.context());
    QPointer<QMdiSubWindow> frame = area.addSubWindow(window);
    // With WA_DeleteOnClose the closed frame is deleted, and the QPointer then reads null.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    frame->showMaximized();
    // The window is built by hand here rather than through openWindow, so init is called after the
    // frame is shown.
    window->init();
    click(window, "exit_btn");
    // QTRY_VERIFY polls because a frame deleted on close goes through deleteLater and vanishes
    // only once the event loop runs.
    QTRY_VERIFY(frame.isNull());
    QVERIFY(area.subWindowList().isEmpty());
}

void tst_MasterDataWindows::dialogsSetTheDialogOpenFlag()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Tfamily_frm>(home);
    Tfamily_add_frm *dialog = window->addDialog();
    // The session's dialogOpen flag is false before the add dialog opens and true while it is
    // shown.
    QVERIFY(!home.context().session().dialogOpen());
    click(window.get(), "new_btn");
    QVERIFY(dialog->isVisible());
    QVERIFY(home.context().session().dialogOpen());
    // "退     出" asks; No keeps the dialog open.
    click(dialog, "exit_ctn");
    // The exit button asks first, and the dialog stays open afterwards.
    QCOMPARE(prompt.texts(), QStringList{"您确认要关闭当前窗口吗？"});
    QVERIFY(dialog->isVisible());
    // Esc closes at once.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!home.context().session().dialogOpen());
    // Esc closed the dialog without asking, so there is still only the one earlier message.
    QCOMPARE(prompt.texts().size(), 1);

    // Closing the window while its dialog is open takes the dialog and the flag with it.
    click(window.get(), "new_btn");
    QVERIFY(home.context().session().dialogOpen());
    // Destroying the window while its dialog is shown clears the flag as well.
    window.reset();
    QVERIFY(!home.context().session().dialogOpen());
}

void tst_MasterDataWindows::todaysRowsInColourUntilMidnight()
{
    TestHome home;
    ScriptedPrompt prompt;
    addMembers(home);
    // The second member's create_date is moved away from today, so only the first member, created
    // on the fixed clock's day, is coloured.
    QVERIFY(home.exec("update t_sys_family set create_date = '2026-06-16 20:00:00'"
                      " where member_name = '妈妈'"));
    auto window = openWindow<Tfamily_frm>(home);
    const SqlRowsModel &rows = window->model();
    const QModelIndex dad = rows.index(rows.rowWith("member_name", "爸爸"), 0);
    const QModelIndex mum = rows.index(rows.rowWith("member_name", "妈妈"), 0);
    QVERIFY(rows.data(dad, Qt::BackgroundRole).value<QColor>().isValid());
    QVERIFY(!rows.data(mum, Qt::BackgroundRole).isValid());
    // The next day, without a refresh, nothing is today's any more.
    AppClock::setFixed(TestHome::defaultNow().addDays(1));
    QVERIFY(!rows.data(dad, Qt::BackgroundRole).isValid());
}

void tst_MasterDataWindows::failedSavesKeepTheDialogs()
{
    TestHome home;
    ScriptedPrompt prompt;
    // Triggers make every insert into both tables abort, so each save below fails inside the
    // database.
    for (const char *table : {"t_sys_family", "t_sys_item"}) {
        QVERIFY(home.exec(QString("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1"
                                  " BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(table)));
    }
    auto members = openWindow<Tfamily_frm>(home);
    click(members.get(), "new_btn");
    Tfamily_add_frm *member = members->addDialog();
    child<QLineEdit>(member, "name_edt")->setText("小明");
    click(member, "save_btn");
    // After the failed insert the member dialog stays open and keeps the typed name for another
    // try.
    QVERIFY(member->isVisible());
    QCOMPARE(child<QLineEdit>(member, "name_edt")->text(), QStringLiteral("小明"));

    auto categories = openWindow<Titem_frm>(home);
    Titem_add_frm *category = categories->addDialog(); // shown modally by the window
    category->prepare(false);
    category->show();
    child<QLineEdit>(category, "item_name_edt")->setText("宠物");
    // again_btn and save_btn must each keep the dialog open with the name intact when the insert
    // fails.
    for (const char *button : {"again_btn", "save_btn"}) {
        click(category, button);
        QVERIFY(category->isVisible());
        QCOMPARE(child<QLineEdit>(category, "item_name_edt")->text(), QStringLiteral("宠物"));
    }
    // Three failures, one member save and two category saves, each give one message.
    QCOMPARE(prompt.messages.size(), 3); // each failure was reported
}

void tst_MasterDataWindows::addMemberModelessAndStripped()
{
    TestHome home;
    ScriptedPrompt prompt;
    addMembers(home);
    auto window = openWindow<Tfamily_frm>(home);
    click(window.get(), "new_btn");
    Tfamily_add_frm *dialog = window->addDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("新增家庭成员"));
    // Unlike the category dialogs, the member dialog is modeless and stays on top of other
    // windows.
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(child<QComboBox>(dialog, "sex_cmb")->currentText(), QStringLiteral("男"));
    // The creation day is today by the test clock and cannot be edited.
    QCOMPARE(child<QDateEdit>(dialog, "create_dtp")->date(), QDate(2026, 6, 17));
    QVERIFY(!child<QDateEdit>(dialog, "create_dtp")->isEnabled());

    // Spaces are removed everywhere in the name and the relation, not only at the ends.
    child<QLineEdit>(dialog, "name_edt")->setText(" 小 明 ");
    child<QLineEdit>(dialog, "relation_edt")->setText("儿 子");
    auto *sex = child<QComboBox>(dialog, "sex_cmb");
    // The last sex entry is empty, and it is stored as XB_00, which the grid shows as 未知.
    sex->setCurrentIndex(sex->count() - 1); // the empty entry
    child<QDateEdit>(dialog, "birthday_dtp")->setDate(QDate(2015, 4, 30));
    click(dialog, "save_btn");
    QVERIFY(prompt.messages.isEmpty());
    QVERIFY(!dialog->isVisible());
    // birthDay and create_date are stored as day text without a time, and member_relation_cd holds
    // the relation text itself.
    QCOMPARE(home.scalar("select member_name||'|'||member_relation_cd||'|'||sex_cd||'|'||birthDay"
                         "||'|'||create_date||'|'||enable_flag from t_sys_family"
                         " where member_cd = 'CY3'").toString(),
             QStringLiteral("小明|儿子|XB_00|2015-04-30|2026-06-17|1"));
    QCOMPARE(currentMember(*window), QStringLiteral("小明"));
    const int row = window->model().rowWith("member_cd", "CY3");
    QCOMPARE(window->model().value(row, "sex_name").toString(), QStringLiteral("未知"));
}

void tst_MasterDataWindows::enterSavesTheMember()
{
    TestHome home;
    ScriptedPrompt prompt;
    addMembers(home);
    auto window = openWindow<Tfamily_frm>(home);
    click(window.get(), "new_btn");
    Tfamily_add_frm *dialog = window->addDialog();
    // Waiting until the dialog is active lets the typed keys and Return reach the focused field.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    child<QLineEdit>(dialog, "relation_edt")->setText("儿子");
    child<QLineEdit>(dialog, "name_edt")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "Tom");
    // Return in the name field saves the member, just as save_btn does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(prompt.messages.isEmpty());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(home.scalar("select member_name from t_sys_family where member_cd = 'CY3'").toString(),
             QStringLiteral("Tom"));
}

void tst_MasterDataWindows::addMemberRefusesBadInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("current");
    QTest::newRow("spaces only") << "  " << "" << "姓名不能为空，请输入有效的姓名" << "爸爸";
    // An eleven-character name is refused with a message naming a limit of 20, so that limit is
    // not counted in plain characters.
    QTest::newRow("eleven characters") << "欧阳一二三四五六七八九" << ""
                                       << "姓名不能超过20个字，请重新输入" << "爸爸";
    // The name is compared without its space, matching an existing member, and the list moves to
    // that member.
    QTest::newRow("name of another") << "妈 妈" << "" << "您输入的姓名已经存在列表中了，请指定另外的姓名。"
                                     << "妈妈";
    // A six-character relation is refused with a message naming a limit of 10, which shows the
    // same counting.
    QTest::newRow("relation too long") << "小明" << "爸爸的大儿子" << "成员关系不能超过10个字，请重新输入"
                                       << "爸爸";
}

void tst_MasterDataWindows::addMemberRefusesBadInput()
{
    QFETCH(QString, name);
    QFETCH(QString, relation);
    QFETCH(QString, message);
    QFETCH(QString, current);
    TestHome home;
    ScriptedPrompt prompt;
    addMembers(home);
    auto window = openWindow<Tfamily_frm>(home);
    click(window.get(), "new_btn");
    Tfamily_add_frm *dialog = window->addDialog();
    child<QLineEdit>(dialog, "name_edt")->setText(name);
    child<QLineEdit>(dialog, "relation_edt")->setText(relation);
    click(dialog, "save_btn");
    QCOMPARE(prompt.texts(), QStringList{message});
    QVERIFY(dialog->isVisible());
    // Every case leaves only the two members added by addMembers.
    QCOMPARE(count(home, "select count(*) from t_sys_family"), 2);
    QCOMPARE(currentMember(*window), current);
}

void tst_MasterDataWindows::editMemberUpdatesDateAndFlag()
{
    TestHome home;
    ScriptedPrompt prompt;
    addMembers(home);
    // The clock is set two days ahead before the window opens. The dialog still shows the stored
    // creation day, while the save below rewrites create_date to the clock's day.
    AppClock::setFixed(TestHome::defaultNow().addDays(2));
    auto window = openWindow<Tfamily_frm>(home);
    click(window.get(), "last_btn");
    whenModal([](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("家庭成员编辑"));
        QCOMPARE(child<QLineEdit>(dialog, "name_edt")->text(), QStringLiteral("妈妈"));
        QCOMPARE(child<QComboBox>(dialog, "sex_cmb")->currentText(), QStringLiteral("女"));
        QCOMPARE(child<QDateEdit>(dialog, "birthday_dtp")->date(), QDate(1972, 5, 1));
        QCOMPARE(child<QDateEdit>(dialog, "create_dtp")->date(), QDate(2026, 6, 17));
        child<QLineEdit>(dialog, "relation_edt")->setText("妻子");
        child<QCheckBox>(dialog, "enable_chk")->setChecked(true);
        click(dialog, "save_btn");
    });
    click(window.get(), "edit_btn");
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(home.scalar("select member_relation_cd||'|'||create_date||'|'||enable_flag"
                         " from t_sys_family where member_cd = 'CY2'").toString(),
             QStringLiteral("妻子|2026-06-19|0"));
    QCOMPARE(currentMember(*window), QStringLiteral("妈妈"));
    // Row 1 is the edited member, and its checked enable box shows as 禁用.
    QCOMPARE(window->model().value(1, "enable_name").toString(), QStringLiteral("禁用"));

    // Renaming to another member's name is refused and shows that member.
    Tfamily_edit_frm *dialog = window->editDialog();
    // The edit dialog is reused directly, prepared from the row the last edit used, to try a
    // rename without whenModal.
    dialog->prepare(window->editedRow());
    dialog->show();
    child<QLineEdit>(dialog, "name_edt")->setText("爸爸");
    click(dialog, "save_btn");
    QCOMPARE(prompt.texts(), QStringList{"您输入的姓名已经存在列表中了，请指定另外的姓名。"});
    QCOMPARE(currentMember(*window), QStringLiteral("爸爸"));
    // The refused rename changed nothing, and the member keeps its old name.
    QCOMPARE(count(home, "select count(*) from t_sys_family where member_name = '妈妈'"), 1);
}

void tst_MasterDataWindows::memberSearchAndDelete()
{
    TestHome home;
    ScriptedPrompt prompt;
    addMembers(home);
    // income_obj_cd CY1 ties this booking to the first member added, which is the one the later
    // search finds.
    home.exec("insert into t_income(income_no,income_date,income_account_cd,income_item_cd,"
              "income_amt,income_obj_cd) values('SR1','2026-06-01','ZH_001','SR_01',10,'CY1')");
    auto window = openWindow<Tfamily_frm>(home);
    // A search with an empty name field is refused with the empty-name message.
    click(window.get(), "search_btn");
    QCOMPARE(prompt.texts(), QStringList{"姓名不能为空，请输入有效的姓名"});
    child<QLineEdit>(window.get(), "name_edt")->setText("爸");
    click(window.get(), "search_btn");
    // The search text "爸" matches one member, which becomes the row the delete acts on.
    QCOMPARE(window->model().rowCount(), 1);
    prompt.clear();
    // That member has a booking, so the delete is refused and both members remain.
    click(window.get(), "delete_btn");
    QCOMPARE(prompt.texts(),
             QStringList{"不能删除该成员，因为存在该成员的帐务数据，请先删除该成员下的帐务数据"});
    QCOMPARE(count(home, "select count(*) from t_sys_family"), 2);
}

void tst_MasterDataWindows::exportProposesTheWindowsTitle()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto window = openWindow<Tfamily_frm>(home);
    // With no rows there is nothing to export, and ToolButton1 only reports that.
    click(window.get(), "ToolButton1");
    QCOMPARE(prompt.texts(), QStringList{"没有任何数据可供导出"});

    addMembers(home);
    // The refresh reloads the two members so the export has rows.
    click(window.get(), "refresh_btn");
    prompt.clear();
    const QString file = home.home() + "/members.xlsx";
    prompt.answers.enqueue(true);  // convert to a workbook
    prompt.files.enqueue(file);
    prompt.answers.enqueue(false); // do not open it
    click(window.get(), "ToolButton1");
    // Exactly one save path was proposed, and its file name starts with the window's title
    // followed by an underscore.
    QCOMPARE(prompt.proposedPaths.size(), 1);
    QVERIFY2(QFileInfo(prompt.proposedPaths.first()).fileName().startsWith("家庭成员数据导出_"),
             qPrintable(prompt.proposedPaths.first()));
    // Birthdays and creation times are dates in the workbook.
    const WorkbookSheet sheet = WorkbookSheet::read(file);
    QCOMPARE(sheet.text("E1"), QString("生日"));
    QCOMPARE(sheet.numberFormat("E2"), QString("yyyy-mm-dd"));
    // E2 holds the birthday as a spreadsheet day number, counted in days from the epoch day used
    // in this expression, with a yyyy-mm-dd format.
    QCOMPARE(sheet.cells.value("E2").number, double(QDate(1899, 12, 30).daysTo(QDate(1970, 3, 8))));
    // The day a member was made (the store keeps the day alone) is a date too.
    QCOMPARE(sheet.cells.value("C2").kind, WorkbookSheet::Cell::Kind::Number);
    QCOMPARE(sheet.numberFormat("C2"), QString("yyyy-mm-dd"));
    QCOMPARE(sheet.text("B2"), QString("爸爸"));
}

FINANCE_TEST_OBJECT(tst_MasterDataWindows)
