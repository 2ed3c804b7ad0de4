/*
 * Drives the bill import window from start to finish. ScriptedPrompt hands over file names and
 * yes/no answers and keeps every text shown, and each whenModal handler receives the next modal
 * dialog, so it must be set up before the call or click that opens it; a handler that opens a
 * further dialog sets up that one first. Inside, the tests read and edit ImportPreviewModel and
 * click buttons by object name, then check what reached the ledger through SQL and entries().
 * Fixtures cover a WeChat bill, a bank bill and a card statement saved to a temporary directory.
 */
#include "billimport/bankbill.h"
#include "billimport/ui/bill_import_frm.h"
#include "billimport/ui/billimportcommand.h"
#include "billimport/ui/importpreviewmodel.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "billfixtures.h"
#include "data/amounts.h"
#include "importsteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ImportSteps;
using namespace WidgetSteps;

class WindowTests : public QObject
{
    Q_OBJECT
private slots:
    void previewWritesWhatTheUserDecided();
    void ruleMadeFromARowCategorisesItsLikes();
    void bankBillAsksForItsColumnsOnce();
    void cardStatementShowsItsGuessWhichTheUserCanFlip();
    void refusedFileSaysWhy();
    void rowWithAnInvalidAmountCannotBeTicked();
    void refundsInThePreview();
};

namespace {

// Two purchases at one shop, a transfer received and a withdrawal to a bank card.
const char weChatBill[] =
    "微信支付账单明细,,,,,,,,,,\n"
    "----------------------微信支付账单明细列表--------------------,,,,,,,,,,\n"
    "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
    "2026-06-08 18:30:00,商户消费,便利店,饮料,支出,¥6.50,零钱,支付成功,4200001,M01,/\n"
    "2026-06-09 08:00:00,商户消费,便利店,面包,支出,¥8.00,零钱,支付成功,4200002,M02,/\n"
    "2026-06-10 09:30:00,转账,张三,/,收入,\"¥1,000.00\",零钱,已收钱,4200003,/,/\n"
    "2026-06-11 09:30:00,零钱提现,招商银行,/,/,¥100.00,零钱,提现已到账,4200004,/,/\n";

// Signed amounts and a balance column, with no direction column.
const char bankBill[] =
    "交易日期,交易金额,余额,对方户名,摘要\n"
    "2026-06-03,-120.00,5000.00,物业公司,物业费\n"
    "2026-06-05,300.00,5300.00,某某,转入\n";

// A title line before the header, and dates with no year.
const char cardBill[] =
    "招商银行信用卡对账单 2024年01月\n"
    "交易日,记账日,交易摘要,人民币金额,卡号末四位,交易地金额\n"
    "12/29,12/30,美团外卖,35.00,1234,35.00\n"
    "01/05,01/05,掌上生活还款,-35.00,1234,-35.00\n";

QString saved(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture bill");
    return file.fileName();
}

} // namespace

void WindowTests::previewWritesWhatTheUserDecided()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir dir;
    prompt.files << saved(dir, "微信账单.csv", weChatBill);
    prompt.answers << true; // go on although the transfer has no category
    // Set up before run(), which opens the preview as a modal dialog.
    whenModal([&](QWidget *dialog) {
        auto *preview = qobject_cast<Tbill_import_frm *>(dialog);
        QVERIFY(preview);
        ImportPreviewModel *model = preview->model();
        // Four rows, one per transaction; the bill's title and separator lines are not rows.
        QCOMPARE(model->rowCount(), 4);
        // All but the withdrawal are ticked, and the two shop rows and the transfer have no
        // category yet.
        QCOMPARE(model->tickedCount(), 3);
        QCOMPARE(model->uncategorisedCount(), 3);
        // The counts label agrees with the model.
        QVERIFY(child<QLabel>(dialog, "counts_lbl")->text().contains("3 笔还没有科目"));
        // The withdrawal to one's own bank card is a transfer, which waits for its purses.
        QCOMPARE(model->index(3, ImportPreviewModel::Note).data().toString(),
                 QString("自己账户之间的转账：转账的账户未指定"));
        QCOMPARE(model->index(3, ImportPreviewModel::Tick).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!(model->flags(model->index(3, ImportPreviewModel::Category)) & Qt::ItemIsEditable));
        // One pick for the shop serves both its rows; an income category is no pick for money out.
        QVERIFY(!model->setData(model->index(0, ImportPreviewModel::Category), code(home, "奖金"), Qt::EditRole));
        // A pick on row 0 spreads to row 1 of the same shop, so only the transfer is left without
        // a category.
        QVERIFY(model->setData(model->index(0, ImportPreviewModel::Category), code(home, "水果零食"), Qt::EditRole));
        QCOMPARE(model->index(1, ImportPreviewModel::Category).data().toString(), QString("餐饮/水果零食"));
        QCOMPARE(model->uncategorisedCount(), 1);
        click(dialog, "import_btn");
    });
    // Asks for the file through the prompt, so prompt.files must be filled first.
    BillImportCommand::run(home.context(), nullptr);
    // 6.50 + 8.00 = 14.50 is booked; the transfer and the withdrawal are skipped.
    QCOMPARE(entries(home), 2);
    QCOMPARE(home.scalar("SELECT sum(payout_amt) FROM t_payout").toDouble(), 14.5);
    QVERIFY2(prompt.texts().join('\n').contains("导入了 2 笔，跳过 2 笔"), qPrintable(prompt.texts().join('\n')));
}

void WindowTests::ruleMadeFromARowCategorisesItsLikes()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir dir;
    prompt.files << saved(dir, "微信账单.csv", weChatBill);
    const QString snacks = code(home, "水果零食");
    whenModal([&](QWidget *dialog) {
        auto *preview = qobject_cast<Tbill_import_frm *>(dialog);
        QVERIFY(preview);
        ImportPreviewModel *model = preview->model();
        // Standing on row 1 makes the rules dialog propose its counterparty.
        child<QTableView>(dialog, "preview_grid")->setCurrentIndex(model->index(1, ImportPreviewModel::Date));
        whenModal([&](QWidget *rules) {
            // Proposed from the row the user stood on.
            QCOMPARE(child<QLineEdit>(rules, "contains_edt")->text(), QString("便利店"));
            // Shortened so the rule covers any counterparty containing 便利.
            child<QLineEdit>(rules, "contains_edt")->setText("便利");
            auto *category = child<QComboBox>(rules, "item_cmb");
            category->setCurrentIndex(category->findData(snacks));
            click(rules, "add_btn");
            QCOMPARE(child<QTableWidget>(rules, "rules_grid")->rowCount(), 1);
            // The rules list shows the new rule with its category's full path.
            QCOMPARE(child<QTableWidget>(rules, "rules_grid")->item(0, 1)->text(), QString("餐饮/水果零食"));
            click(rules, "close_btn");
        });
        click(dialog, "rules_btn");
        // Both shop rows follow the new rule, and the transfer does not match it.
        for (int row : {0, 1}) {
            QCOMPARE(model->index(row, ImportPreviewModel::Category).data(Qt::EditRole).toString(), snacks);
            QCOMPARE(model->index(row, ImportPreviewModel::Note).data().toString(), QString("按规则"));
        }
        QCOMPARE(model->index(2, ImportPreviewModel::Category).data(Qt::EditRole).toString(), QString());
        // Cancelling the preview writes nothing, but the rule is already stored.
        click(dialog, "cancel_btn");
    });
    BillImportCommand::run(home.context(), nullptr);
    // The stored rule holds the shortened text, not the proposed one.
    QCOMPARE(home.scalar("SELECT counterparty_contains || '>' || item_cd FROM t_bill_rule").toString(),
             "便利>" + snacks);
    QCOMPARE(entries(home), 0);
}

void WindowTests::bankBillAsksForItsColumnsOnce()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir dir;
    const QString path = saved(dir, "bank.csv", bankBill);
    QStringList dialogs;
    // Records each dialog's name and cancels it, for the previews.
    const auto cancelPreview = [&dialogs](QWidget *dialog) {
        dialogs << dialog->objectName();
        click(dialog, "cancel_btn");
    };
    whenModal([&](QWidget *dialog) {
        dialogs << dialog->objectName();
        // The usual names were recognised; the user only confirms.
        QCOMPARE(child<QComboBox>(dialog, "date_cmb")->currentText(), QString("交易日期"));
        QCOMPARE(child<QComboBox>(dialog, "amount_cmb")->currentText(), QString("交易金额"));
        QCOMPARE(child<QComboBox>(dialog, "counterparty_cmb")->currentText(), QString("对方户名"));
        // Set up before ok, since ok opens the preview.
        whenModal(cancelPreview);
        click(dialog, "ok_btn");
    });
    BillImportCommand::importFile(home.context(), path, nullptr);
    // The second import finds the saved mapping, so only the preview opens.
    whenModal(cancelPreview);
    BillImportCommand::importFile(home.context(), path, nullptr);
    // The mapping dialog once, then one preview per import.
    QCOMPARE(dialogs, (QStringList{"Tbank_mapping_frm", "Tbill_import_frm", "Tbill_import_frm"}));
    QCOMPARE(entries(home), 0); // cancelled: nothing written
}

void WindowTests::cardStatementShowsItsGuessWhichTheUserCanFlip()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir dir;
    const QString path = saved(dir, "card.csv", cardBill);
    const auto directions = [](QWidget *preview) {
        ImportPreviewModel *model = qobject_cast<Tbill_import_frm *>(preview)->model();
        // Each row as its date, direction and note, so one list compares a whole preview.
        QStringList said;
        for (int row = 0; row < model->rowCount(); ++row)
            said << model->index(row, ImportPreviewModel::Date).data().toString().left(10) + ' '
                        + model->index(row, ImportPreviewModel::Direction).data().toString() + ' '
                        + model->index(row, ImportPreviewModel::Note).data().toString();
        return said;
    };
    QStringList asGuessed;
    whenModal([&](QWidget *dialog) {
        QCOMPARE(child<QComboBox>(dialog, "date_cmb")->currentText(), QString("交易日"));
        QCOMPARE(child<QComboBox>(dialog, "postingDate_cmb")->currentText(), QString("记账日"));
        QCOMPARE(child<QComboBox>(dialog, "amount_cmb")->currentText(), QString("人民币金额"));
        // No direction column is recognised, so the sign of the amount must decide.
        QCOMPARE(child<QComboBox>(dialog, "direction_cmb")->currentText(), QString("（无）"));
        QCOMPARE(child<QComboBox>(dialog, "note_cmb")->currentText(), QString("交易摘要"));
        auto *card = child<QCheckBox>(dialog, "card_chk");
        QCOMPARE(card->text(), QString("正数为支出"));
        // Checked by default for this statement: positive amounts are spending.
        QVERIFY(card->isChecked());
        whenModal([&](QWidget *preview) {
            asGuessed = directions(preview);
            click(preview, "cancel_btn");
        });
        click(dialog, "ok_btn");
    });
    BillImportCommand::importFile(home.context(), path, nullptr);
    // The yearless dates come out as 2023-12-29 and 2024-01-05; 35.00 is spending and the -35.00
    // repayment a transfer.
    QCOMPARE(asGuessed, (QStringList{"2023-12-29 支出 请选择科目",
                                     "2024-01-05 转账 自己账户之间的转账：转账的账户未指定"}));

    // The user says otherwise: the next time the bill is read the other way round, unasked.
    QVERIFY(home.exec("DELETE FROM t_bill_mapping"));
    // With the mapping dropped, the next import shows the dialog again.
    QStringList asFlipped;
    whenModal([&](QWidget *dialog) {
        // Unchecking means positive amounts are income.
        child<QCheckBox>(dialog, "card_chk")->click();
        whenModal([&](QWidget *preview) { click(preview, "cancel_btn"); });
        click(dialog, "ok_btn");
    });
    // This import shows the dialog and the preview; the next one uses the saved mapping and opens
    // only the preview.
    BillImportCommand::importFile(home.context(), path, nullptr);
    whenModal([&](QWidget *preview) {
        asFlipped = directions(preview);
        click(preview, "cancel_btn");
    });
    BillImportCommand::importFile(home.context(), path, nullptr);
    // Read the other way round: 35.00 is income and -35.00 spending, and the stored mapping is no
    // longer a card.
    QCOMPARE(asFlipped, (QStringList{"2023-12-29 收入 请选择科目", "2024-01-05 支出 请选择科目"}));
    QVERIFY(!BankMapping::fromText(home.scalar("SELECT mapping FROM t_bill_mapping").toString()).card);
    QCOMPARE(entries(home), 0);
}

void WindowTests::refusedFileSaysWhy()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir dir;
    // Cut off in the middle of the second transaction, on line 5.
    QByteArray cut(weChatBill);
    cut.truncate(cut.indexOf(",¥8.00"));
    BillImportCommand::importFile(home.context(), saved(dir, "cut.csv", cut), nullptr);
    // The refusal is told through the prompt and names the broken line.
    QVERIFY2(prompt.texts().join('\n').contains("账单第5行不完整"), qPrintable(prompt.texts().join('\n')));
    QCOMPARE(entries(home), 0);
}

void WindowTests::rowWithAnInvalidAmountCannotBeTicked()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir dir;
    QByteArray bill(weChatBill);
    // The bread row's amount becomes negative.
    bill.replace("¥8.00", "¥-8.00");
    prompt.files << saved(dir, "微信账单.csv", bill);
    whenModal([&](QWidget *dialog) {
        auto *preview = qobject_cast<Tbill_import_frm *>(dialog);
        QVERIFY(preview);
        ImportPreviewModel *model = preview->model();
        const QModelIndex tick = model->index(1, ImportPreviewModel::Tick);
        QCOMPARE(model->index(1, ImportPreviewModel::Note).data().toString(), QString("金额无效：¥-8.00"));
        QCOMPARE(tick.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The invalid row can be neither checked by the user nor set checked by code, and tick-all
        // passes it by.
        QVERIFY(!(model->flags(tick) & Qt::ItemIsUserCheckable));
        QVERIFY(!model->setData(tick, Qt::Checked, Qt::CheckStateRole));
        click(dialog, "tickAll_btn");
        QCOMPARE(tick.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(model->setData(model->index(0, ImportPreviewModel::Category), code(home, "水果零食"), Qt::EditRole));
        // The pick for the shop passes the row it cannot be ticked on.
        QCOMPARE(model->index(1, ImportPreviewModel::Category).data().toString(), QString());
        // The transfer gets an income category so it is booked too.
        QVERIFY(model->setData(model->index(2, ImportPreviewModel::Category), code(home, "红包收入"), Qt::EditRole));
        click(dialog, "import_btn");
    });
    BillImportCommand::run(home.context(), nullptr);
    // Only 6.50 is paid out; with the transfer that makes two entries, while the withdrawal and
    // the invalid row are skipped.
    QCOMPARE(home.scalar("SELECT group_concat(payout_amt) FROM t_payout").toString(), QString("6.5"));
    QCOMPARE(entries(home), 2);
    QVERIFY2(prompt.texts().join('\n').contains("跳过 2 笔。跳过的原因：未勾选 1 笔，金额无效 1 笔"), qPrintable(prompt.texts().join('\n')));
}

void WindowTests::refundsInThePreview()
{
    ScriptedPrompt prompt;
    TestHome home;
    QTemporaryDir dir;
    // Alipay app row templates: %1 time, %2 counterparty, %3 goods, %4 amount, %5 order number.
    const QString shop = "%1,日用百货,%2,f***@x.com,%3,支出,%4,花呗,交易成功,%5,,,";
    const QString refund = "%1,退款,%2,f***@x.com,退款-%3,不计收支,%4,花呗,退款成功,%5,,,";
    const Result<Bill> earlier = BillParser::parse(
        BillFixtures::alipayApp({shop.arg("2026-06-01 10:00:00", "水果店", "苹果", "100.00", "A1")}));
    QVERIFY(earlier);
    // The earlier purchase is written straight through ImportSteps, without the window.
    ImportPreview bought = previewOf(home, *earlier);
    bought.rows[0].proposal = {code(home, "水果零食"), {}, CategoryProposal::Basis::Chosen};
    QVERIFY(write(home, bought));
    const QString entry = home.scalar("SELECT payout_no FROM t_payout").toString();

    // Newest first: R9 from a florist with no purchase, A1_1 against the earlier import, A2_1
    // against A2 in this bill, then A2 itself at 40.00.
    prompt.files << saved(dir, "支付宝账单.csv",
                          BillFixtures::alipayApp({refund.arg("2026-06-12 10:00:00", "花店", "玫瑰", "20.00", "R9"),
                                                   refund.arg("2026-06-11 10:00:00", "水果店", "苹果", "30.00", "A1_1"),
                                                   refund.arg("2026-06-10 12:00:00", "面包房", "吐司", "10.00", "A2_1"),
                                                   shop.arg("2026-06-10 09:00:00", "面包房", "吐司", "40.00", "A2")}));
    whenModal([&](QWidget *dialog) {
        auto *preview = qobject_cast<Tbill_import_frm *>(dialog);
        QVERIFY(preview);
        ImportPreviewModel *model = preview->model();
        const auto note = [model](int row) { return model->index(row, ImportPreviewModel::Note).data().toString(); };
        const auto ticked = [model](int row) {
            return model->index(row, ImportPreviewModel::Tick).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        for (int row : {0, 1, 2})
            QCOMPARE(model->index(row, ImportPreviewModel::Direction).data().toString(), QString("退款"));
        // Found nowhere: unticked, but the user may book it as an income.
        QCOMPARE(note(0), QString("找不到原交易"));
        QVERIFY(!ticked(0));
        QVERIFY(model->flags(model->index(0, ImportPreviewModel::Tick)) & Qt::ItemIsUserCheckable);
        // Taken off the entry of the earlier import, which needs no category.
        QCOMPARE(note(1), "冲减已导入的交易：" + entry);
        QVERIFY(ticked(1));
        QVERIFY(!(model->flags(model->index(1, ImportPreviewModel::Category)) & Qt::ItemIsEditable));
        // Taken off the purchase in the same bill, which is booked at what was kept.
        QCOMPARE(note(2), QString("冲减本账单中的交易（第%1行）").arg(model->preview().rows[3].transaction.line));
        // Row 2's note names the bill line of row 3, the purchase it reduces, and row 2 cannot be
        // ticked.
        QVERIFY(!(model->flags(model->index(2, ImportPreviewModel::Tick)) & Qt::ItemIsUserCheckable));
        // 40.00 − 10.00 = 30.00 is what the bakery purchase books.
        QCOMPARE(model->index(3, ImportPreviewModel::Amount).data().toString(), QString("30.00"));
        QCOMPARE(model->index(3, ImportPreviewModel::Remark).data().toString(), QString("面包房 吐司 已退款 10.00"));
        QCOMPARE(model->uncategorisedCount(), 0); // the bakery's from the bill's own category

        // Ticking the unmatched refund makes it need a category; an expense category is refused
        // and an income one taken.
        QVERIFY(model->setData(model->index(0, ImportPreviewModel::Tick), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(note(0), QString("请选择科目"));
        QCOMPARE(model->uncategorisedCount(), 1);
        QVERIFY(!model->setData(model->index(0, ImportPreviewModel::Category), code(home, "水果零食"), Qt::EditRole));
        QVERIFY(model->setData(model->index(0, ImportPreviewModel::Category), code(home, "报销"), Qt::EditRole));
        QVERIFY(model->setData(model->index(3, ImportPreviewModel::Category), code(home, "水果零食"), Qt::EditRole));
        QCOMPARE(model->uncategorisedCount(), 0);
        click(dialog, "import_btn");
    });
    BillImportCommand::run(home.context(), nullptr);
    const QString said = prompt.texts().join('\n');
    // Written: the 20.00 income and the 30.00 purchase, while the earlier entry is reduced from
    // 100 to 70.
    QVERIFY2(said.contains("导入了 2 笔") && said.contains("按退款冲减了 1 笔已导入的交易"), qPrintable(said));
    QCOMPARE(home.scalar("SELECT payout_amt FROM t_payout WHERE payout_no = ?", {entry}).toDouble(), 70.0);
    // The purchase kept in this bill is the other entry, at 30.00, and the unmatched refund became
    // a 20.00 income.
    QCOMPARE(home.scalar("SELECT payout_amt FROM t_payout WHERE payout_no <> ?", {entry}).toDouble(), 30.0);
    QCOMPARE(home.scalar("SELECT income_amt FROM t_income").toDouble(), 20.0);
}

FINANCE_TEST_OBJECT(WindowTests)
#include "windowtests.moc"
