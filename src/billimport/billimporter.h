#pragma once

#include "billimport/billparser.h"
#include "billimport/categoryproposer.h"
#include "billimport/transferends.h"
#include "data/result.h"
#include "purse/purse.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

class AppContext;

// What a refund row of the bill is taken off.
struct RefundTarget
{
    enum class Kind {
        None,           // not a refund row
        PurchaseInBill, // a purchase of this bill, booked at what was kept
        ImportedEntry,  // the expense entry a purchase became in an earlier import
        CountedBefore,  // that entry, booked net of this refund as the purchase's status said
        Nowhere,        // no purchase found: booked as an income if the user wants
    };
    Kind kind = Kind::None;
    int purchaseRow = -1;   // PurchaseInBill: the purchase's row in the preview
    QString purchaseOrder;  // PurchaseInBill, ImportedEntry
    QString entryNumber;    // ImportedEntry: the entry it reduces
    double entryAmount = 0; // ImportedEntry: that entry's amount when the preview was made
};

// One transaction of the preview: what the bill says, the proposal the user may change, and
// whether it is to be written.
struct ImportRow
{
    BillTransaction transaction;
    CategoryProposal proposal;
    bool ticked = false;
    // Why the row came unticked: it is no money in or out, its amount is none an entry can
    // hold, it was imported before, or the bill lists it twice. Such rows cannot be ticked.
    QString skipReason;
    // A purchase: what was given back on it within this bill, by its own status or by
    // refund rows; its entry is booked at the rest.
    double refunded = 0;
    RefundTarget refund;
    // Money moved between one's own purses: written as a transfer from purseCode to
    // toPurseCode, not as an entry.
    bool transfer = false;
    // Where the money left or came in: an entry's purse, a transfer's from-end; empty when
    // not known ("未指定").
    QString purseCode;
    QString toPurseCode; // a transfer's to-end
    // What a purse chosen by the user is remembered under (the payment text, or a bank
    // statement's header), which end of a transfer it stands for, and whether the user chose
    // it in the preview.
    QString paymentKey;
    TransferEnds::Given paymentEnd = TransferEnds::Given::None;
    bool purseChosen = false;

    bool tickable() const { return skipReason.isEmpty(); }
    // Whether writing the row books an entry of its own, on a category; a refund taken off
    // an entry imported earlier books none, nor does a transfer.
    bool booksEntry() const { return !transfer && refund.kind != RefundTarget::Kind::ImportedEntry; }
    // The purse a choice for the row's payment key names: an entry's, or that end's.
    QString paymentPurse() const;
    // Why a ticked transfer cannot be written (an end not known, both ends one purse);
    // empty when it can.
    QString transferProblem() const;
    // What the entry is booked at: the bill's amount less what was given back.
    double amount() const;
    // The entry's remark: counterparty and item, and what was given back.
    QString remark() const;
};

struct ImportPreview
{
    QString sourceKey;
    QString sourceName;
    // What purse choices are remembered under: the source, or "bank" for bank statements.
    QString purseScope;
    // The account's enabled purses, which the rows may be booked in.
    QList<Purse> purses;
    QList<ImportRow> rows;
    // The rows taken off each entry imported earlier, in the order of their refunds.
    QHash<QString, QList<int>> refundsOfEntry;

    // Whether the refund row, with the ticked refunds before it, leaves nothing of the entry
    // imported earlier, so that writing it removes the entry.
    bool removesEntry(int row) const;
};

// What a write did: how many entries it wrote, and the rows it left, by reason.
struct ImportSummary
{
    int written = 0;
    // Transfers between one's own purses, written beside the entries.
    int transfers = 0;
    // Entries imported earlier that refunds were taken off; removed: of them, the ones all
    // of whose money came back, which are deleted.
    int reduced = 0;
    int removed = 0;
    QMap<QString, int> skipped;

    // planned: said of a dry run, before anything is written.
    QString text(bool planned = false) const;
};

// The preview of a bill and the one transaction that writes it.
namespace BillImporter {

// Rows already imported (same source, same order number) or listed twice come unticked with
// their reason, as do rows that are no money in or out and rows whose amount no entry can
// hold (Amounts::isEntryAmount). Each refund row is matched to its purchase: one in this
// bill is booked at what was kept, one imported earlier has its entry reduced when the
// refund is written; a refund whose purchase is found nowhere comes unticked.
Result<ImportPreview> preview(AppContext &context, const Bill &bill,
                              const CategoryProposer &proposer);

// Which rows a write takes.
enum class Take {
    Ticked,     // every ticked row with a category: the user's preview
    Remembered, // ticked rows categorised by a rule or a last choice: the command line
};

// Writes the rows in one transaction: the entries (announced as imported) in their purses,
// the transfers between one's own purses, the refunds taken off entries imported earlier, the
// order numbers, each counterparty's category and member as the choice to propose next time,
// and the purses the user chose for a payment text. Nothing is written when any of it fails.
Result<ImportSummary> write(AppContext &context, const ImportPreview &preview,
                            const CategoryProposer &proposer, Take take = Take::Ticked);

// What write would do, without writing: the rows it would take and those it would leave.
ImportSummary plan(const ImportPreview &preview, const CategoryProposer &proposer,
                   Take take = Take::Ticked);

// The preview as text, one line per transaction, for the command line.
QStringList previewLines(const ImportPreview &preview, const CategoryProposer &proposer,
                         const QHash<QString, QString> &memberNames, Take take);

// A purse of the preview by name; "未指定" for none.
QString purseLabel(const ImportPreview &preview, const QString &code);

// The reasons a summary and the preview give.
QString alreadyImported();
// "金额无效" heads the summary; a row says "金额无效：" and its cell as the bill wrote it.
QString invalidAmount();
QString invalidAmount(const BillTransaction &transaction);
QString listedTwice();
QString transferEndMissing();
QString transferSamePurse();
QString noCategory();
QString notRemembered();
QString untickedByUser();
QString fullyRefunded();
QString refundNotFound();
QString reducesImported();
QString countedBefore();
// "冲减本账单中的交易" heads the summary; a row names its purchase's line of the file.
QString reducesPurchaseInBill();
QString reducesPurchaseInBill(int line);
// A refund named for a purchase of the bill that is not booked (closed, all given back),
// and why: "原交易未入账" heads the summary.
QString purchaseNotBooked();
QString purchaseNotBooked(int line, const QString &why);
QString purchaseNotWritten();
// What the preview says of a refund row that is taken off an entry imported earlier or
// found no purchase; empty for every other row.
QString refundNote(const ImportPreview &preview, int row);
// The remark with what was given back in all: "美团 午餐 已退款 5.00", replacing the note
// an earlier refund left.
QString refundedRemark(const QString &remark, double refunded);

} // namespace BillImporter
