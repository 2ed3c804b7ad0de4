/*
 * Checks how imported bills land in purses: transfers between the household's own purses become
 * rows of t_transfer instead of entries, each entry goes to the purse its payment text names, a
 * purse picked in the preview is remembered for that text, and a bank statement's purse is
 * remembered for its header. Every test builds a fresh TestHome, adds the purses of addPurses,
 * goes through previewOf and write from ImportSteps and reads the ledger's tables back with SQL.
 * nameOf turns a found purse code back into its name, so a mismatch names the purse.
 */
#include "billfixtures.h"
#include "billimport/bankbill.h"
#include "billimport/billfile.h"
#include "billimport/billimporter.h"
#include "billimport/billmemory.h"
#include "billimport/ui/importpreviewmodel.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "importsteps.h"
#include "purse/pursestore.h"

#include <QTest>

using namespace ImportSteps;

class PurseImportTests : public QObject
{
    Q_OBJECT
private slots:
    void ownTransfersBecomeTransfers_data();
    void ownTransfersBecomeTransfers();
    void entriesLandInTheirPurseAndNothingDoublesOnReimport();
    void purseChosenInThePreviewIsRememberedForItsText();
    void bankStatementIsBookedInItsRememberedPurse();
};

namespace {

// The purses of a household with both apps, a bank card and two credit cards, by name.
QHash<QString, QString> addPurses(TestHome &home)
{
    // One purse to add: its name, kind and card number tail, which is empty for purses with no
    // card.
    struct Made
    {
        const char *name;
        PurseKind kind;
        const char *tail;
    };
    // Read before any purse is added, so the code comes from the purses the ledger starts with and
    // not from one added below.
    QHash<QString, QString> codes{{QStringLiteral("现金"), home.scalar("SELECT purse_cd FROM t_purse").toString()}};
    for (const Made &made : {Made{"招商银行储蓄卡", PurseKind::DebitCard, "1234"}, Made{"微信零钱", PurseKind::WeChat, ""},
                             Made{"零钱通", PurseKind::WeChat, ""}, Made{"支付宝", PurseKind::Alipay, ""},
                             Made{"花呗", PurseKind::CreditCard, ""},
                             Made{"招商信用卡", PurseKind::CreditCard, "9012"}}) {
        Purse purse;
        purse.name = QString::fromUtf8(made.name);
        purse.kind = made.kind;
        purse.cardTail = QString::fromLatin1(made.tail);
        // Opens before every fixture row, all of which fall in June and July 2026.
        purse.openingDate = QDate(2026, 1, 1);
        // A new PurseStore over the same context for each purse; a refused purse ends the run.
        const Result<QString> code = PurseStore(home.context()).add(purse);
        if (!code)
            qFatal("purse: %s", qPrintable(code.failure().text));
        codes.insert(purse.name, *code);
    }
    return codes;
}

Bill parsedBytes(const QByteArray &bytes)
{
    const Result<Bill> bill = BillParser::parse(bytes);
    if (!bill)
        qFatal("fixture bill refused: %s", qPrintable(bill.failure().text));
    return *bill;
}

QString nameOf(const QHash<QString, QString> &codes, const QString &code)
{
    // An empty code gives an empty name, and an unknown code gives "?" plus the code, so a failed
    // comparison shows which code was found.
    return code.isEmpty() ? QString() : codes.key(code, QStringLiteral("?") + code);
}

// Spending from change, spending on the 1234 card, and a withdrawal from change to that card,
// which previews as a transfer.
const QStringList weChatRows{
    "2026-06-01 12:00:00,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,W01,M01,/",
    "2026-06-02 12:00:00,商户消费,超市,日用品,支出,¥60.00,招商银行(1234),支付成功,W02,M02,/",
    "2026-06-03 09:00:00,零钱提现,招商银行,/,/,¥100.00,招商银行(1234),提现已到账,W03,/,/",
};

} // namespace

void PurseImportTests::ownTransfersBecomeTransfers_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("ticked");
    // w and a add the same columns and differ only in marking the row as WeChat or Alipay app.
    const auto w = [](const char *name, const char *row, const char *from, const char *to, bool ticked) {
        QTest::newRow(name) << true << QString::fromUtf8(row) << QString::fromUtf8(from) << QString::fromUtf8(to) << ticked;
    };
    const auto a = [](const char *name, const char *row, const char *from, const char *to, bool ticked) {
        QTest::newRow(name) << false << QString::fromUtf8(row) << QString::fromUtf8(from) << QString::fromUtf8(to) << ticked;
    };
    w("change paid out to the card",
      "2026-06-03 09:00:00,零钱提现,招商银行,/,/,¥100.00,招商银行(1234),提现已到账,W1,/,/",
      "微信零钱", "招商银行储蓄卡", true);
    w("change topped up from the card",
      "2026-06-03 09:00:00,零钱充值,招商银行,/,/,¥200.00,招商银行(1234),充值完成,W2,/,/",
      "招商银行储蓄卡", "微信零钱", true);
    w("change saved into its fund",
      "2026-06-03 09:00:00,转入零钱通-来自零钱,/,/,/,¥300.00,零钱,支付成功,W3,/,/",
      "微信零钱", "零钱通", true);
    w("fund paid out to the card",
      "2026-06-03 09:00:00,零钱通转出-到招商银行(1234),/,/,/,¥50.00,零钱通,支付成功,W4,/,/",
      "零钱通", "招商银行储蓄卡", true);
    // A repayment marked 支出 still becomes a transfer, reaching the credit card with tail 9012
    // though the row names no card number.
    w("credit card repaid from change",
      "2026-06-03 09:00:00,信用卡还款,招商银行信用卡,/,支出,¥900.00,零钱,支付成功,W5,/,/",
      "微信零钱", "招商信用卡", true);
    // The tail 7777 matches no purse, so the target stays empty and the row is left unticked.
    w("paid out to a card the ledger lacks",
      "2026-06-03 09:00:00,零钱提现,建设银行,/,/,¥100.00,建设银行(7777),提现已到账,W6,/,/",
      "微信零钱", "", false);
    // The tail 1234 in the payment column picks the debit card as the source.
    a("savings into the fund from the card",
      "2026-06-03 09:00:00,投资理财,余额宝,/,余额宝-自动转入,不计收支,500.00,招商银行(1234),交易成功,A1,,,",
      "招商银行储蓄卡", "支付宝", true);
    a("Huabei repaid from the card",
      "2026-06-03 09:00:00,信用借还,花呗,/,花呗主动还款-2026年05月账单,不计收支,700.00,招商银行(1234),还款成功,A2,,,",
      "招商银行储蓄卡", "花呗", true);
    a("balance paid out to the card",
      "2026-06-03 09:00:00,账户存取,支付宝,/,余额提现,不计收支,80.00,招商银行(1234),交易成功,A3,,,",
      "支付宝", "招商银行储蓄卡", true);
}

void PurseImportTests::ownTransfersBecomeTransfers()
{
    QFETCH(bool, weChat);
    QFETCH(QString, row);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, ticked);
    // A fresh ledger for each row, so every case starts with no transfers.
    TestHome home;
    const QHash<QString, QString> purses = addPurses(home);
    const Bill bill = parsedBytes(weChat ? BillFixtures::weChat({row}) : BillFixtures::alipayApp({row}));
    const ImportPreview preview = previewOf(home, bill);
    QCOMPARE(preview.rows.size(), 1);
    const ImportRow &found = preview.rows.first();
    QVERIFY(found.transfer);
    QCOMPARE(nameOf(purses, found.purseCode), from);
    QCOMPARE(nameOf(purses, found.toPurseCode), to);
    QCOMPARE(found.ticked, ticked);

    // Written even when unticked: then no transfer is made, and in neither case does an own
    // transfer add an expense or income entry.
    const Result<ImportSummary> written = write(home, preview);
    QVERIFY2(written, qPrintable(written.failure().text));
    QCOMPARE(written->transfers, ticked ? 1 : 0);
    QCOMPARE(entries(home), 0);
    QCOMPARE(home.scalar("SELECT count(*) FROM t_transfer").toInt(), ticked ? 1 : 0);
    // Checks source, target, amount to two places and the date taken from the row's time in one
    // string.
    if (ticked)
        QCOMPARE(home.scalar("SELECT from_purse_cd || '>' || to_purse_cd || ':' || printf('%.2f', amount) || '@' || transfer_date"
                             " FROM t_transfer")
                     .toString(),
                 purses.value(from) + '>' + purses.value(to) + ':'
                     + QString::number(found.transaction.amount, 'f', 2) + "@2026-06-03");
}

void PurseImportTests::entriesLandInTheirPurseAndNothingDoublesOnReimport()
{
    TestHome home;
    const QHash<QString, QString> purses = addPurses(home);
    const Bill bill = parsedBytes(BillFixtures::weChat(weChatRows));
    ImportPreview preview = previewOf(home, bill);
    // Categories go on the two payouts only; row 2 is the withdrawal, which becomes a transfer.
    preview.rows[0].proposal.categoryCode = code(home, "午餐");
    preview.rows[1].proposal.categoryCode = code(home, "日用品");
    const Result<ImportSummary> written = write(home, preview);
    QVERIFY2(written, qPrintable(written.failure().text));
    QCOMPARE(written->written, 2);
    QCOMPARE(written->transfers, 1);
    QVERIFY2(written->text().contains("另记了 1 笔转账"), qPrintable(written->text()));
    // Ordered by amount, the 18.00 payout from change comes first, then the 60.00 one from the
    // 1234 card.
    QCOMPARE(home.scalar("SELECT group_concat(purse_cd, ',') FROM (SELECT purse_cd FROM t_payout ORDER BY payout_amt)")
                 .toString(),
             purses.value("微信零钱") + ',' + purses.value("招商银行储蓄卡"));
    // The withdrawal is remembered as the transfer it became.
    QCOMPARE(home.scalar("SELECT transfer_no FROM t_bill_imported WHERE order_no = 'W03'").toString(),
             home.scalar("SELECT transfer_no FROM t_transfer").toString());

    // Previewing the same bill again marks every row already imported and unticked, and writing it
    // adds neither entries nor transfers.
    const ImportPreview again = previewOf(home, bill);
    for (const ImportRow &row : again.rows) {
        QVERIFY(!row.ticked);
        QCOMPARE(row.skipReason, BillImporter::alreadyImported());
    }
    QVERIFY(write(home, again));
    QCOMPARE(entries(home), 2);
    QCOMPARE(home.scalar("SELECT count(*) FROM t_transfer").toInt(), 1);
}

void PurseImportTests::purseChosenInThePreviewIsRememberedForItsText()
{
    TestHome home;
    const QHash<QString, QString> purses = addPurses(home);
    // "亲属卡" names no purse; the first bill's two rows paid with it wait for the user.
    const QStringList rows{
        "2026-06-01 12:00:00,商户消费,面馆,牛肉面,支出,¥18.00,亲属卡,支付成功,K01,M01,/",
        "2026-06-02 12:00:00,商户消费,面馆,拉面,支出,¥20.00,亲属卡,支付成功,K02,M02,/",
        "2026-06-02 13:00:00,商户消费,面馆,饮料,支出,¥5.00,零钱,支付成功,K03,M03,/",
    };
    // Edits go through the model, and model.preview() below returns the rows with those edits.
    ImportPreviewModel model(previewOf(home, parsedBytes(BillFixtures::weChat(rows))), proposer(home), {});
    // The 亲属卡 row matches no purse and shows the unassigned label.
    QCOMPARE(model.index(0, ImportPreviewModel::Purse).data().toString(), QString("未指定"));
    // A code that is no purse of the ledger is refused.
    QVERIFY(!model.setData(model.index(0, ImportPreviewModel::Purse), "ZJ999", Qt::EditRole));
    QVERIFY(model.setData(model.index(0, ImportPreviewModel::Purse), purses.value("招商信用卡"), Qt::EditRole));
    // One choice serves every row of that payment text, and no other.
    QCOMPARE(model.index(1, ImportPreviewModel::Purse).data().toString(), QString("招商信用卡"));
    QCOMPARE(model.index(2, ImportPreviewModel::Purse).data().toString(), QString("微信零钱"));
    // Each of the three rows gets a category before writing; two of them were paid with 亲属卡.
    for (int row = 0; row < 3; ++row)
        QVERIFY(model.setData(model.index(row, ImportPreviewModel::Category), code(home, "午餐"), Qt::EditRole));
    QVERIFY(write(home, model.preview()));
    // Only the two 亲属卡 rows land on the credit card.
    QCOMPARE(home.scalar("SELECT count(*) FROM t_payout WHERE purse_cd = ?", {purses.value("招商信用卡")}).toInt(), 2);

    // Next month the text is known, and the choice beats what the text would match: the
    // user said "零钱" is the fund.
    QVERIFY(BillMemory(home.context()).savePurseChoice("wechat", "零钱", purses.value("零钱通")));
    const ImportPreview next = previewOf(
        home, parsedBytes(BillFixtures::weChat(
                  {"2026-07-01 12:00:00,商户消费,面馆,牛肉面,支出,¥18.00,亲属卡,支付成功,K11,M11,/",
                   "2026-07-01 13:00:00,商户消费,面馆,饮料,支出,¥5.00,零钱,支付成功,K13,M13,/"})));
    // The 亲属卡 row now gets the credit card that the earlier write remembered.
    QCOMPARE(next.rows[0].purseCode, purses.value("招商信用卡"));
    QCOMPARE(next.rows[1].purseCode, purses.value("零钱通"));
    // A choice is the account's own and names only purses that still take bookings.
    QVERIFY(PurseStore(home.context()).setEnabled(purses.value("招商信用卡"), false));
    // With the credit card disabled, the remembered choice no longer applies and the row's purse
    // is left empty.
    QCOMPARE(previewOf(home, parsedBytes(BillFixtures::weChat({rows.first()}))).rows[0].purseCode, QString());
}

void PurseImportTests::bankStatementIsBookedInItsRememberedPurse()
{
    TestHome home;
    const QHash<QString, QString> purses = addPurses(home);
    // A bank CSV whose column mapping readKnown asks for the first time it sees this header.
    const Result<BillTable> rows = BillParser::readCsv("交易日期,交易金额,余额,对方户名,摘要\n"
                                                       "2026-06-03,-120.00,5000.00,物业公司,物业费\n"
                                                       "2026-06-10,-900.00,4100.00,招商银行信用卡,信用卡还款\n");
    QVERIFY(rows);
    int asked = 0;
    // Answers with the guessed mapping unchanged and the debit card as the statement's purse,
    // counting each time it is asked.
    const auto ask = [&](const BillTable &, int, const BankMapping &guess) -> std::optional<BillFile::BankAnswer> {
        ++asked;
        return BillFile::BankAnswer{guess, purses.value("招商银行储蓄卡")};
    };
    const Result<Bill> bill = BillFile::readKnown(home.context(), *rows, ask);
    QVERIFY2(bill, qPrintable(bill.failure().text));
    ImportPreview preview = previewOf(home, *bill);
    QCOMPARE(preview.rows[0].purseCode, purses.value("招商银行储蓄卡"));
    // The repayment leaves the statement's card for the credit card.
    QVERIFY(preview.rows[1].transfer);
    QCOMPARE(nameOf(purses, preview.rows[1].purseCode), QString("招商银行储蓄卡"));
    QCOMPARE(nameOf(purses, preview.rows[1].toPurseCode), QString("招商信用卡"));
    QVERIFY(preview.rows[1].ticked);
    preview.rows[0].proposal.categoryCode = code(home, "水电燃气");
    QVERIFY(write(home, preview));
    QCOMPARE(home.scalar("SELECT purse_cd FROM t_payout").toString(), purses.value("招商银行储蓄卡"));
    // The repayment, -900.00 on the statement, is stored as a transfer of 900.
    QCOMPARE(home.scalar("SELECT amount FROM t_transfer").toDouble(), 900.0);

    // The next statement of that header is read unasked and booked in the same card.
    const Result<BillTable> next = BillParser::readCsv("交易日期,交易金额,余额,对方户名,摘要\n"
                                                       "2026-07-03,-130.00,5000.00,物业公司,物业费\n");
    const Result<Bill> nextBill = BillFile::readKnown(home.context(), *next, ask);
    QVERIFY(nextBill);
    // Still one question: the answer was remembered for the header, and the 130.00 payout goes to
    // the same card.
    QCOMPARE(asked, 1);
    QCOMPARE(previewOf(home, *nextBill).rows[0].purseCode, purses.value("招商银行储蓄卡"));
}

FINANCE_TEST_OBJECT(PurseImportTests)
#include "purseimporttests.moc"
