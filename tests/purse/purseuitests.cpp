/*
 * Tests how the purse choice behaves in the entry add and edit dialogs, the transfer dialog, the
 * purse list window and the statement window. Each test builds a fresh TestHome and a
 * ScriptedPrompt that records shown messages in texts and messages and takes answers from its
 * answers queue. Tests find widgets by object name, drive them, then check both what the widgets
 * show and what reached the tables. The helpers find a field's label, imitate a user's pick as
 * distinct from the program setting a value, and provide a minimal Shell that hands out the single
 * statement window.
 */
#include "pursefixture.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/ui/datagrid.h"
#include "ledger/entrystore.h"
#include "ledger/ui/entryadddialog.h"
#include "ledger/ui/entryeditdialog.h"
#include "purse/pursestore.h"
#include "data/ui/shell.h"
#include "purse/ui/purse_frm.h"
#include "purse/ui/pursestatement_frm.h"
#include "purse/ui/transferdialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// Needed so EntryKind can be a QTest data column, whose values are held in QVariant.
Q_DECLARE_METATYPE(EntryKind)

using namespace PurseFixture;
using namespace WidgetSteps;

namespace {

QComboBox *combo(QWidget *parent, const char *name) { return child<QComboBox>(parent, name); }

// Returns the text of the label whose buddy is the field, or an empty string when none is.
QString labelOf(QWidget *dialog, QWidget *field)
{
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->buddy() == field)
            return label->text();
    }
    return {};
}

// What a user's pick in the list does, as opposed to the program setting it.
void pickByHand(QComboBox *list, const QString &text)
{
    // findText matches exactly; -1 fails the test with the missing text as the message.
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
    // setCurrentIndex alone emits only the change signals; activated is what a user's choice
    // emits, and the dialogs react to it differently.
    emit list->activated(index);
}

// The main window as far as the statement needs it: it hands out the one statement window.
class StatementShell final : public Shell
{
public:
    // install is called with this here and with nullptr in the destructor, so the shell is
    // registered only while the test's local object lives.
    explicit StatementShell(ChildWindow *window) : m_window(window) { install(this); }
    ~StatementShell() override { install(nullptr); }
    ChildWindow *openWindow(WindowKind kind) override
    {
        // Only the statement kind gets the window; every other kind gets nullptr.
        return kind == WindowKind::PurseStatement ? m_window : nullptr;
    }
    ChildWindow *existingWindow(WindowKind kind) const override
    {
        return kind == WindowKind::PurseStatement ? m_window : nullptr;
    }
    // The test owns the window itself, so there is nothing to close.
    void closeAllWindows() override {}

private:
    ChildWindow *m_window;
};

} // namespace

class PurseUiTests : public QObject
{
    Q_OBJECT
private slots:
    void entryDialogFollowsTheCategory_data();
    void entryDialogFollowsTheCategory();
    void editDialogKeepsAStoppedPurse();
    void transferDialogRefusals_data();
    void transferDialogRefusals();
    void purseWindowTotalsAndRefusesDelete();
    void statementOpensOnThePurse();
};

void PurseUiTests::entryDialogFollowsTheCategory_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("bigName");
    // usedSmall is booked once in 支付宝 before the dialog opens; freshSmall has no bookings.
    QTest::addColumn<QString>("usedSmall");  // booked earlier in 支付宝
    QTest::addColumn<QString>("freshSmall"); // never booked
    QTest::newRow("expense") << EntryKind::Payout << "付款账户：" << "餐饮" << "午餐" << "晚餐";
    QTest::newRow("income") << EntryKind::Income << "收款账户：" << "工资" << "奖金" << "加班费";
}

void PurseUiTests::entryDialogFollowsTheCategory()
{
    QFETCH(EntryKind, kind);
    QFETCH(QString, label);
    QFETCH(QString, bigName);
    QFETCH(QString, usedSmall);
    QFETCH(QString, freshSmall);
    TestHome home;
    ScriptedPrompt prompt;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    const QString alipay = addPurse(home, "支付宝", PurseKind::Alipay);
    const QString table = kind == EntryKind::Payout ? "payout" : "income";
    // Looks up the category code by its name so the earlier booking uses the same category the
    // dialog will pick.
    const QString used = home.scalar(QString("select item_cd from t_sys_item where item_name = ?"), {usedSmall}).toString();
    QVERIFY(EntryStore(home.context()).write(kind, "0", "", QDate(2026, 6, 1), used, 5, "", "", "0", alipay) == true);

    auto dialog = EntryAddDialog::create(home.context(), kind, nullptr);
    dialog->show();
    QComboBox *purse = combo(dialog.get(), "purse_cmb");
    QCOMPARE(labelOf(dialog.get(), purse), label);
    // The last item stands for no purse.
    QCOMPARE(purse->itemText(purse->count() - 1), QString("未指定"));
    combo(dialog.get(), "big_item_cmb")->setCurrentText(bigName);
    combo(dialog.get(), "item_cmb")->setCurrentText(usedSmall);
    // A category already booked in a purse proposes that purse.
    QCOMPARE(purse->currentText(), QString("支付宝"));
    combo(dialog.get(), "item_cmb")->setCurrentText(freshSmall);
    // A category with no bookings falls back to cash.
    QCOMPARE(purse->currentText(), QString("现金"));
    // Once picked by hand, the purse stays whatever category follows.
    pickByHand(purse, "招行卡");
    combo(dialog.get(), "item_cmb")->setCurrentText(usedSmall);
    QCOMPARE(purse->currentText(), QString("招行卡"));

    child<QLineEdit>(dialog.get(), "amt_edt")->setText("12");
    click(dialog.get(), "save_btn");
    // Any prompt means the save was refused; their texts are joined into the failure message.
    QVERIFY2(prompt.texts().isEmpty(), qPrintable(prompt.texts().join('|')));
    // The newest row by rowid holds the hand-picked card, not the proposed purse.
    QCOMPARE(home.scalar(QString("select purse_cd from t_%1 order by rowid desc limit 1").arg(table)).toString(), card);

    // A new showing starts from the category's purse again.
    dialog->show();
    combo(dialog.get(), "big_item_cmb")->setCurrentText(bigName);
    combo(dialog.get(), "item_cmb")->setCurrentText(usedSmall);
    // The save just booked usedSmall in the card, so that is now the category's proposed purse.
    QCOMPARE(purse->currentText(), QString("招行卡"));
}

void PurseUiTests::editDialogKeepsAStoppedPurse()
{
    TestHome home;
    ScriptedPrompt prompt;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    EntryStore entries(home.context());
    QVERIFY(entries.write(EntryKind::Payout, "0", "", QDate(2026, 6, 16), "ZC_0101", 30, "", "", "0", card) == true);
    const QString number = entries.lastNumber();
    // The card is stopped after it already holds the entry being edited.
    QVERIFY(PurseStore(home.context()).setEnabled(card, false));

    // Fields filled in by hand as the ledger list would pass them to the dialog.
    EntryRow row;
    row.number = number;
    row.date = "2026-06-16";
    row.fullItemName = "餐饮-->早餐";
    row.amount = 30;
    auto dialog = EntryEditDialog::create(home.context(), EntryKind::Payout, row,
                                          EntryEditDialog::Source::LedgerList, nullptr);
    dialog->show();
    QComboBox *purse = combo(dialog.get(), "purse_cmb");
    // A stopped purse still shows for the entry that holds it.
    QCOMPARE(purse->currentText(), QString("招行卡"));
    QCOMPARE(purse->count(), 3); // 现金, the stopped card, 未指定
    pickByHand(purse, "未指定");
    // One true answer is queued for the confirmation asked on update.
    prompt.answers.enqueue(true);
    click(dialog.get(), "update_btn");
    // Choosing 未指定 writes NULL, not an empty string.
    QVERIFY(home.scalar("select purse_cd from t_payout where payout_no = ?", {number}).isNull());
}

void PurseUiTests::transferDialogRefusals_data()
{
    QTest::addColumn<bool>("samePurse");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message"); // empty: written
    QTest::newRow("same purse") << true << "10" << "转出账户和转入账户不能相同，请重新选择！";
    // Zero and negative amounts share one message; text that is not a number has its own.
    QTest::newRow("zero") << false << "0" << "金额必须大于0，请输入一个正确的值";
    QTest::newRow("negative") << false << "-5" << "金额必须大于0，请输入一个正确的值";
    QTest::newRow("not a number") << false << "十元" << "您输入的金额不是有效的数值，请重新输入！";
    QTest::newRow("written") << false << "10" << "";
}

void PurseUiTests::transferDialogRefusals()
{
    QFETCH(bool, samePurse);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    TestHome home;
    ScriptedPrompt prompt;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    // The card is passed as the purse the money leaves from.
    TransferDialog dialog(home.context(), card);
    dialog.show();
    QCOMPARE(combo(&dialog, "from_purse_cmb")->currentText(), QString("招行卡"));
    // The receiving side defaults to another purse; the written row below shows it is cash.
    QVERIFY(combo(&dialog, "to_purse_cmb")->currentText() != QString("招行卡"));
    if (samePurse)
        combo(&dialog, "to_purse_cmb")->setCurrentText("招行卡");
    child<QLineEdit>(&dialog, "amt_edt")->setText(amount);
    click(&dialog, "update_btn");
    if (message.isEmpty()) {
        QVERIFY(prompt.texts().isEmpty());
        QVERIFY(!dialog.isVisible());
        // SQLite renders the stored real 10 as "10.0" when it is concatenated.
        QCOMPARE(home.scalar("select from_purse_cd || '>' || to_purse_cd || ' ' || amount from t_transfer").toString(),
                 card + ">" + cashCode() + " 10.0");
        return;
    }
    // Exactly one message with its title, so only one check fired.
    QCOMPARE(prompt.messages, (QList<ScriptedPrompt::Message>{{"系统提示", message}}));
    // A refused transfer leaves the dialog open for another try.
    QVERIFY(dialog.isVisible());
    QCOMPARE(rows(home, "t_transfer"), 0);
    // Neither a transfer row nor an expense row was written.
    QCOMPARE(rows(home, "t_payout"), 0);
}

void PurseUiTests::purseWindowTotalsAndRefusesDelete()
{
    TestHome home;
    ScriptedPrompt prompt;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard, 1000);
    const QString credit = addPurse(home, "信用卡", PurseKind::CreditCard, -250.5);
    QVERIFY(EntryStore(home.context()).write(EntryKind::Payout, "0", "", QDate(2026, 6, 1), "ZC_0101", 100, "", "",
                                             "0", card)
            == true);
    Tpurse_frm window(home.context());
    window.show();
    // init runs after show, and the model read below is the one it filled.
    window.init();
    QAbstractItemModel *model = window.grid()->model();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString() + ' ' + model->index(row, 3).data().toString();
    // Card 1000 - 100 = 900.00; total 0 + 900 + (-250.50) = 649.50, shown last with two decimals.
    QCOMPARE(shown.join("; "), QString("现金 0.00; 招行卡 900.00; 信用卡 -250.50; 合计 649.50"));
    // Only the right-alignment bit is tested, so other alignment flags may be set too.
    QCOMPARE(model->index(1, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));

    // A purse with an entry cannot go; it stays listed.
    QVERIFY(window.selectPurse(card));
    // The delete asks for confirmation first; the queued true answers it and the refusal follows.
    prompt.answers.enqueue(true);
    window.deleteCurrent();
    QCOMPARE(prompt.messages.last().second, QString("资金账户“招行卡”中已有收支或转账记录，不能删除，只能停用！"));
    // All three purses remain.
    QCOMPARE(rows(home, "t_purse"), 3);
    // An unused one goes; the list follows.
    QVERIFY(window.selectPurse(credit));
    prompt.answers.enqueue(true);
    window.deleteCurrent();
    QCOMPARE(prompt.messages.last().second, QString("删除成功"));
    // Cash, the card and the total row are left.
    QCOMPARE(model->rowCount(), 3);
    // A booking elsewhere moves the balance shown.
    QVERIFY(EntryStore(home.context()).write(EntryKind::Income, "0", "", QDate(2026, 6, 2), "SR_01", 50, "", "",
                                             "0", card)
            == true);
    // QTRY_COMPARE polls, so the window may refresh later through the event loop; 900 + 50 =
    // 950.00.
    QTRY_COMPARE(model->index(1, 3).data().toString(), QString("950.00"));
}

void PurseUiTests::statementOpensOnThePurse()
{
    TestHome home;
    ScriptedPrompt prompt;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard, 1000);
    EntryStore entries(home.context());
    QVERIFY(entries.write(EntryKind::Payout, "0", "", QDate(2026, 6, 1), "ZC_0101", 100, "", "", "0", card) == true);
    QVERIFY(entries.write(EntryKind::Payout, "0", "", QDate(2026, 6, 2), "ZC_0101", 7, "", "", "0", cashCode()) == true);
    Tpursestatement_frm window(home.context());
    // Registered so Tpursestatement_frm::open, asked for card, finds this same window.
    StatementShell shell(&window);
    window.show();
    window.init();
    // open returns the existing window and switches it to the given purse.
    QCOMPARE(Tpursestatement_frm::open(card), &window);
    QCOMPARE(window.purse(), card);
    QCOMPARE(combo(&window, "purse_cmb")->currentText(), QString("招行卡"));
    QAbstractItemModel *model = window.grid()->model();
    // The opening and the card's payout only; the 7 paid from cash does not belong to this purse.
    QCOMPARE(model->rowCount(), 2);
    // The opening is no money in or out; the expense lands in 支出 with the balance after it.
    QCOMPARE(model->index(0, 4).data().toString(), QString());
    QCOMPARE(model->index(0, 6).data().toString(), QString("1,000.00"));
    QCOMPARE(model->index(1, 5).data().toString(), QString("100.00"));
    QCOMPARE(model->index(1, 6).data().toString(), QString("900.00"));
    // Picking another purse in the window shows that one's lines.
    combo(&window, "purse_cmb")->setCurrentText("现金");
    QCOMPARE(window.purse(), cashCode());
    // Cash opens at 0 and pays 7, so its last balance is -7.00.
    QCOMPARE(model->index(model->rowCount() - 1, 6).data().toString(), QString("-7.00"));
    QVERIFY(prompt.texts().isEmpty());
}

FINANCE_TEST_OBJECT(PurseUiTests)
#include "purseuitests.moc"
