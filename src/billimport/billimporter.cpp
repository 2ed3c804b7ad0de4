/*
 * Turns a parsed bill into an ImportPreview, one ImportRow per transaction, and then books the
 * ticked rows into the ledger. preview gives each row its reason to be left and a purse, lets
 * RefundMatcher link the refunds, and only then recognises own transfers and proposes categories.
 * plan, previewLines and write all judge rows through skipReason, so the figures shown and those
 * written follow the same rules. write takes the rows in writingOrder inside one database
 * transaction, writing entries, transfers and refund reductions, and remembering the orders it
 * books or takes off so that a later import of the same source finds them already imported.
 */
#include "billimport/billimporter.h"

#include "billimport/billimporttr.h"
#include "billimport/billmemory.h"
#include "billimport/pursematcher.h"
#include "billimport/refundmatcher.h"
#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/diskspace.h"
#include "ledger/bulkentrywriter.h"
#include "purse/pursestore.h"
#include "purse/transferstore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// As long as the entry dialogs let a remark grow.
constexpr int remarkLimit = 200;
// A transfer's remark is held to fewer characters: its store counts GBK bytes.
constexpr int transferRemarkLimit = 120;

// Why write leaves the row, or empty text when it takes it. The amount is checked here as
// well as in the preview: a row ticked by hand or built by a script passes through here too.
// A refund taken off a purchase of the bill goes with its purchase.
QString skipReason(const ImportPreview &preview, int index, const CategoryProposer &proposer,
                   BillImporter::Take take)
{
    const ImportRow &row = preview.rows[index];
    if (row.refund.kind == RefundTarget::Kind::PurchaseInBill) {
        const int purchase = row.refund.purchaseRow;
        // An index outside rows counts as a purchase that was not written.
        if (purchase < 0 || purchase >= preview.rows.size())
            return BillImporter::purchaseNotWritten();
        // A purchase all of whose money came back is rightly left, its refunds with it.
        const QString purchaseSkip = skipReason(preview, purchase, proposer, take);
        // The refund follows its purchase: when the purchase is written, or is left only because
        // it was fully refunded, the refund keeps its own reason from preview; any other skip of
        // the purchase becomes purchaseNotWritten.
        return purchaseSkip.isEmpty() || purchaseSkip == BillImporter::fullyRefunded()
                   ? row.skipReason
                   : BillImporter::purchaseNotWritten();
    }
    const CategoryProposal &proposal = row.proposal;
    const bool remembered = proposal.basis == CategoryProposal::Basis::Rule
                            || proposal.basis == CategoryProposal::Basis::LastChoice;
    // Looked up before the checks but only used once the row has passed them; category may be null
    // when the proposal's code names no bookable category.
    const BookableCategory *category = proposer.category(proposal.categoryCode);
    // The checks run in this order and the first that fails names the reason: a row preview
    // already blocked, an amount that is no entry amount once the declared refund is taken off, an
    // unticked row, a transfer with a bad end, then the category checks.
    if (!row.tickable())
        return row.skipReason;
    if (!Amounts::isEntryAmount(row.amount()))
        return BillImporter::invalidAmount(row.transaction);
    // An unticked refund found nowhere says so rather than that the user unticked it, since
    // preview leaves such rows unticked itself.
    if (!row.ticked)
        return row.refund.kind == RefundTarget::Kind::Nowhere ? BillImporter::refundNotFound()
                                                              : BillImporter::untickedByUser();
    // A transfer is judged only by its two purses and needs no category.
    if (row.transfer)
        return row.transferProblem();
    // Taken off an entry of an earlier import: the bill says all there is to say.
    if (!row.booksEntry())
        return {};
    // With Take::Remembered only a category from a rule or a last choice is booked; a proposal on
    // any other basis leaves the row.
    if (take == BillImporter::Take::Remembered && !remembered)
        return BillImporter::notRemembered();
    // The category must exist and be of the type CategoryProposer::typeCodeFor gives for the row's
    // direction, so a category of the other direction is refused.
    if (!category || category->typeCode != CategoryProposer::typeCodeFor(row.transaction.direction))
        return BillImporter::noCategory();
    return {};
}

// A summary counts the rows of invalid amounts together, whatever each cell said, and so the
// refunds taken off purchases of the bill and those of purchases that are not booked.
QString summaryHeading(const QString &reason)
{
    // invalidAmount(transaction) gives the heading, a full-width colon and the cell, so each such
    // reason starts with the bare heading and is counted under it.
    const QString invalid = BillImporter::invalidAmount();
    if (reason.startsWith(invalid))
        return invalid;
    // reducesPurchaseInBill(line) and purchaseNotBooked(line, why) append the line in brackets;
    // cutting back to the heading keeps one count per kind rather than one per line.
    for (const QString &heading : {BillImporter::reducesPurchaseInBill(), BillImporter::purchaseNotBooked()}) {
        if (reason.startsWith(heading))
            return heading;
    }
    // Any other reason is its own heading.
    return reason;
}

// What a ticked refund does to the entry imported earlier: what is left of it once taken.
double leftOfEntry(const ImportPreview &preview, int index)
{
    // refundsOfEntry lists, by earlier entry number, the rows refunding it; the walk stops at this
    // row, so only this row and the ticked refunds before it are taken. Example: entry 100, ticked
    // refund 30 listed first, this refund 70: 0 is left, and removesEntry reports the entry
    // deleted; with the 30 unticked, 30 is left.
    const ImportRow &row = preview.rows[index];
    double taken = 0;
    for (const int other : preview.refundsOfEntry.value(row.refund.entryNumber)) {
        if (other == index || preview.rows[other].ticked)
            taken += preview.rows[other].transaction.amount;
        if (other == index)
            break;
    }
    return row.refund.entryAmount - taken;
}

} // namespace

QString BillImporter::invalidAmount() { return BillImportTr::tr("金额无效"); }

QString BillImporter::invalidAmount(const BillTransaction &transaction)
{
    // The cell as the bill printed it is shown when there is one, otherwise the parsed amount as
    // Amounts::text writes it.
    const QString cell = transaction.amountText.isEmpty() ? Amounts::text(transaction.amount)
                                                          : transaction.amountText;
    return invalidAmount() + BillImportTr::tr("：") + cell;
}

// Reasons are translated texts, and skipReason, summaryHeading and preview compare them as text,
// so a reason is known by its wording.
QString BillImporter::alreadyImported() { return BillImportTr::tr("已导入过"); }
QString BillImporter::listedTwice() { return BillImportTr::tr("账单中重复"); }
QString BillImporter::transferEndMissing() { return BillImportTr::tr("转账的账户未指定"); }
QString BillImporter::transferSamePurse() { return BillImportTr::tr("转出和转入是同一个账户"); }
QString BillImporter::noCategory() { return BillImportTr::tr("没有科目"); }
QString BillImporter::notRemembered() { return BillImportTr::tr("规则和记忆都没有给出科目"); }
QString BillImporter::untickedByUser() { return BillImportTr::tr("未勾选"); }
QString BillImporter::fullyRefunded() { return BillImportTr::tr("已全额退款"); }
QString BillImporter::refundNotFound() { return BillImportTr::tr("找不到原交易"); }
QString BillImporter::reducesImported() { return BillImportTr::tr("冲减已导入的交易"); }
QString BillImporter::countedBefore() { return BillImportTr::tr("已导入的交易已按退款后的金额记帐"); }
QString BillImporter::purchaseNotWritten() { return BillImportTr::tr("原交易未导入"); }

QString BillImporter::reducesPurchaseInBill() { return BillImportTr::tr("冲减本账单中的交易"); }

QString BillImporter::reducesPurchaseInBill(int line)
{
    return reducesPurchaseInBill() + BillImportTr::tr("（第%1行）").arg(line);
}

QString BillImporter::purchaseNotBooked() { return BillImportTr::tr("原交易未入账"); }

QString BillImporter::purchaseNotBooked(int line, const QString &why)
{
    return purchaseNotBooked() + BillImportTr::tr("（第%1行：%2）").arg(line).arg(why);
}

QString BillImporter::refundNote(const ImportPreview &preview, int row)
{
    const ImportRow &importRow = preview.rows[row];
    // Only an ImportedEntry refund that can be ticked gets a note of the earlier entry: its
    // removal when the refunds up to this row leave nothing of it, else the entry number it is
    // taken off.
    if (importRow.refund.kind == RefundTarget::Kind::ImportedEntry && importRow.tickable())
        return preview.removesEntry(row)
                   ? reducesImported() + BillImportTr::tr("：全额退款，将删除原记录 %1")
                                             .arg(importRow.refund.entryNumber)
                   : reducesImported() + BillImportTr::tr("：%1").arg(importRow.refund.entryNumber);
    // A refund with no original gets its note only while unticked.
    if (importRow.refund.kind == RefundTarget::Kind::Nowhere && !importRow.ticked)
        return refundNotFound();
    return {};
}

QString BillImporter::refundedRemark(const QString &remark, double refunded)
{
    // Matches a note this function added before, at the very end of the remark, so that a further
    // refund replaces the total instead of adding a second note.
    static const QRegularExpression earlierNote(QStringLiteral("\\s*已退款 \\d+\\.\\d{2}$"));
    const QString note = BillImportTr::tr("已退款 %1").arg(QString::number(Amounts::toFen(refunded), 'f', 2));
    QString base = remark;
    base.remove(earlierNote);
    // The base is cut so that base, space and note fit remarkLimit: with the note 已退款 12.50 of 9
    // characters, the base keeps at most 190, making 200.
    base = base.left(remarkLimit - note.size() - 1);
    // An empty remark takes the note alone, with no leading space.
    return base.isEmpty() ? note : base + QLatin1Char(' ') + note;
}

bool ImportPreview::removesEntry(int row) const
{
    // The entry is removed when what is left after this refund and the ticked ones before it,
    // passed through Amounts::toFen, is zero or less.
    return rows[row].refund.kind == RefundTarget::Kind::ImportedEntry
           && Amounts::toFen(leftOfEntry(*this, row)) <= 0;
}

QString ImportRow::paymentPurse() const
{
    // For a transfer whose payment text names its To end, the purse for that text is the receiving
    // purse; otherwise it is the row's own purse.
    return transfer && paymentEnd == TransferEnds::Given::To ? toPurseCode : purseCode;
}

QString ImportRow::transferProblem() const
{
    // A missing end is reported before the same-purse check, so two empty ends give
    // transferEndMissing.
    if (purseCode.isEmpty() || toPurseCode.isEmpty())
        return BillImporter::transferEndMissing();
    return purseCode == toPurseCode ? BillImporter::transferSamePurse() : QString();
}

double ImportRow::amount() const
{
    // The declared refund is taken off, for example 100 with 30 refunded gives 70; without one the
    // amount is left as parsed.
    return refunded > 0 ? Amounts::toFen(transaction.amount - refunded) : transaction.amount;
}

QString ImportRow::remark() const
{
    QStringList parts;
    // Counterparty comes before item; an empty part, or one equal to a part already taken, is left
    // out, so an item repeating its counterparty shows once.
    for (const QString &part : {transaction.counterparty, transaction.item}) {
        if (!part.isEmpty() && !parts.contains(part))
            parts << part;
    }
    const QString remark = parts.join(QLatin1Char(' ')).left(remarkLimit);
    // With a declared refund the remark ends with its note, cut again by refundedRemark to fit.
    return refunded > 0 ? BillImporter::refundedRemark(remark, refunded) : remark;
}

QString ImportSummary::text(bool planned) const
{
    // skipped maps each heading to its count; the number of skipped rows is their sum.
    int skippedCount = 0;
    QStringList reasons;
    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it) {
        skippedCount += it.value();
        reasons << BillImportTr::tr("%1 %2 笔").arg(it.key()).arg(it.value());
    }
    // planned picks the future tense for a plan and the past for a finished write; the figures are
    // the same fields either way.
    QString summary = (planned ? BillImportTr::tr("将导入 %1 笔，跳过 %2 笔。") : BillImportTr::tr("导入了 %1 笔，跳过 %2 笔。"))
                          .arg(written)
                          .arg(skippedCount);
    if (transfers > 0)
        summary += (planned ? BillImportTr::tr("另将记 %1 笔转账。") : BillImportTr::tr("另记了 %1 笔转账。"))
                       .arg(transfers);
    if (!reasons.isEmpty())
        summary += BillImportTr::tr("跳过的原因：%1。").arg(reasons.join(BillImportTr::tr("，")));
    if (reduced > 0)
        summary += (planned ? BillImportTr::tr("将按退款冲减 %1 笔已导入的交易。")
                            : BillImportTr::tr("按退款冲减了 %1 笔已导入的交易。"))
                       .arg(reduced);
    // removed counts the reduced entries that were deleted, so it is part of reduced.
    if (removed > 0)
        summary += (planned ? BillImportTr::tr("其中 %1 笔全额退款，将删除原记录。")
                            : BillImportTr::tr("其中 %1 笔全额退款，已删除原记录。"))
                       .arg(removed);
    return summary;
}

namespace {

// The enabled purses of the account and the choices remembered for its payment texts, of
// purses that can still take bookings.
struct PurseSetting
{
    // Only enabled purses, which the matcher and purseLabel see.
    QList<Purse> purses;
    QHash<QString, QString> choices;
};

Result<PurseSetting> purseSetting(AppContext &context, const QString &scope)
{
    const Result<QList<Purse>> purses = PurseStore(context).list();
    if (!purses)
        return purses.failure();
    const Result<QHash<QString, QString>> choices = BillMemory(context).purseChoices(scope);
    if (!choices)
        return choices.failure();
    PurseSetting setting;
    QSet<QString> enabled;
    for (const Purse &purse : *purses) {
        if (purse.enabled) {
            setting.purses << purse;
            enabled << purse.code;
        }
    }
    // A remembered choice whose purse is disabled or gone is dropped, so its row falls back to
    // matching, or to no purse on a bank bill.
    for (auto it = choices->cbegin(); it != choices->cend(); ++it) {
        if (enabled.contains(it.value()))
            setting.choices.insert(it.key(), it.value());
    }
    return setting;
}

} // namespace

Result<ImportPreview> BillImporter::preview(AppContext &context, const Bill &bill,
                                            const CategoryProposer &proposer)
{
    // Orders already imported from this source; each such transaction is blocked as
    // alreadyImported.
    const Result<QSet<QString>> imported = BillMemory(context).importedOrders(bill.sourceKey());
    if (!imported)
        return imported.failure();
    const bool bank = bill.source == BillSource::Bank;
    ImportPreview preview;
    preview.sourceKey = bill.sourceKey();
    preview.sourceName = bill.sourceName();
    // Every bank bill shares one scope of purse choices; an app's bill keeps its own, by source
    // key.
    preview.purseScope = bank ? BillMemory::bankScope() : bill.sourceKey();
    const Result<PurseSetting> setting = purseSetting(context, preview.purseScope);
    if (!setting)
        return setting.failure();
    preview.purses = setting->purses;
    const PurseMatcher matcher(setting->purses);
    preview.rows.reserve(bill.transactions.size());
    QSet<QString> inThisBill;
    // Why a transfer of one's own cannot be booked, by row, before it is known to be one.
    QHash<int, QString> transferBlocked;
    for (const BillTransaction &transaction : bill.transactions) {
        ImportRow row;
        row.transaction = transaction;
        QString blocked;
        // The first that applies is the blocked reason: an invalid amount, then an order already
        // imported, then an order met earlier in this bill.
        if (!Amounts::isEntryAmount(transaction.amount))
            blocked = invalidAmount(transaction);
        else if (imported->contains(transaction.orderNumber))
            blocked = alreadyImported();
        else if (inThisBill.contains(transaction.orderNumber))
            blocked = listedTwice();
        // A refund is no money in, but what it is taken off is found below.
        row.skipReason = !transaction.counted() && !transaction.refund ? transaction.notCounted : blocked;
        // An own transfer whose reason is still notCounted after refund matching becomes a
        // transfer, and then takes the reason kept here instead.
        if (transaction.ownTransfer)
            transferBlocked.insert(int(preview.rows.size()), blocked);
        // The order is noted after the check, so the first of two rows with one order number is
        // taken and the later one is listedTwice.
        inThisBill.insert(transaction.orderNumber);
        // Only a row that can be ticked takes its declared refund, so amount() and remark() of a
        // blocked row stay as parsed.
        if (row.tickable())
            row.refunded = transaction.declaredRefund;
        // A bank statement is one purse's; an app's bill names the purse on each row.
        row.paymentKey = bank ? bill.statementKey : transaction.payment;
        const auto chosen = setting->choices.constFind(row.paymentKey);
        // The remembered choice for the payment key comes first; a bank bill without one has no
        // purse until the user picks one, while an app's bill tries the matcher on the payment
        // text.
        row.purseCode = chosen != setting->choices.cend() ? *chosen
                        : bank                            ? QString()
                                                          : matcher.match(transaction.payment);
        preview.rows.append(row);
    }
    if (const Result<> matched = RefundMatcher::match(context, preview, *imported); !matched)
        return matched.failure();
    // Told apart only now, so that no refund is ever matched to a transfer.
    for (auto it = transferBlocked.cbegin(); it != transferBlocked.cend(); ++it) {
        ImportRow &row = preview.rows[it.key()];
        // A row whose reason is no longer notCounted is left as it is.
        if (row.skipReason != row.transaction.notCounted)
            continue;
        // The ends come from the transaction, the bill's source and the purse found in the first
        // loop.
        const TransferEnds ends = TransferEnds::of(row.transaction, bill.source, matcher, row.purseCode);
        // Both ends one purse (余额宝 and 余额 kept as one 支付宝): nothing moved.
        if (!ends.from.isEmpty() && ends.from == ends.to)
            continue;
        row.transfer = true;
        // The reason kept in the first loop replaces notCounted; it is empty when nothing blocked
        // the row.
        row.skipReason = it.value();
        row.purseCode = ends.from;
        row.toPurseCode = ends.to;
        row.paymentEnd = ends.paymentEnd;
    }
    for (ImportRow &row : preview.rows) {
        // A refund found nowhere is booked as an income only when the user says so; a
        // transfer only when both its purses are known.
        row.ticked = row.tickable() && row.refund.kind != RefundTarget::Kind::Nowhere
                     && (!row.transfer || row.transferProblem().isEmpty());
        // Only ticked rows that book an entry get a proposal; every other row keeps a default one.
        if (row.ticked && row.booksEntry())
            row.proposal = proposer.propose(row.transaction);
    }
    return preview;
}

namespace {

// The rows a write takes, in the order it takes them: entries first, then the refunds that
// are taken off them or off entries of earlier imports, in the order they happened.
QList<int> writingOrder(const ImportPreview &preview)
{
    // Entries keep bill order; the three refund kinds that take money off an entry come after all
    // entries, so that a refund of a purchase in the bill finds its entry in entryOfRow, and are
    // stably sorted by time, so that refunds of the same time keep bill order.
    QList<int> entries;
    QList<int> refunds;
    for (int i = 0; i < preview.rows.size(); ++i) {
        const RefundTarget::Kind kind = preview.rows[i].refund.kind;
        if (kind == RefundTarget::Kind::PurchaseInBill || kind == RefundTarget::Kind::ImportedEntry
            || kind == RefundTarget::Kind::CountedBefore)
            refunds.append(i);
        else
            entries.append(i);
    }
    std::stable_sort(refunds.begin(), refunds.end(), [&preview](int a, int b) {
        return preview.rows[a].transaction.time < preview.rows[b].transaction.time;
    });
    return entries + refunds;
}

ImportedTransaction remembered(const ImportRow &row, const QString &entryNumber)
{
    const BillTransaction &transaction = row.transaction;
    ImportedTransaction imported;
    imported.orderNumber = transaction.orderNumber;
    imported.entryNumber = entryNumber;
    imported.counterparty = transaction.counterparty;
    imported.time = transaction.time;
    imported.amount = transaction.amount;
    imported.refunded = row.refunded;
    imported.refundOf = row.refund.purchaseOrder;
    return imported;
}

} // namespace

Result<ImportSummary> BillImporter::write(AppContext &context, const ImportPreview &preview,
                                          const CategoryProposer &proposer, Take take)
{
    ImportSummary summary;
    // Everything runs in one write transaction; any failure returns without reaching the commit at
    // the end.
    WriteTransaction transaction(context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    // Statements go through the writer, which finish must complete before the commit.
    BulkEntryWriter writer(context, ChangeNotifier::Origin::Imported);
    const BillMemory memory(context);
    const QDateTime now = AppClock::now();
    const QString account = context.session().accountCode;
    // The entry number written for each row index, for the in-bill refunds taken after all
    // entries.
    QHash<int, QString> entryOfRow;
    for (const int index : writingOrder(preview)) {
        const ImportRow &row = preview.rows[index];
        // Every row is judged again here by the rules plan and previewLines use.
        const QString skip = skipReason(preview, index, proposer, take);
        if (row.refund.kind == RefundTarget::Kind::PurchaseInBill) {
            // Netted into its purchase's entry; remembered so that it is never taken twice.
            const auto purchase = entryOfRow.constFind(row.refund.purchaseRow);
            // When the purchase was not written in this run, the refund is not remembered as
            // imported.
            if (purchase != entryOfRow.cend()) {
                if (const Result<> marked = writer.run(BillMemory::markImportedStatement(
                        preview.sourceKey, remembered(row, *purchase), now));
                    !marked)
                    return marked.failure();
            }
            // Either way the row counts as skipped, under its reason's heading.
            ++summary.skipped[summaryHeading(skip)];
            continue;
        }
        if (row.refund.kind == RefundTarget::Kind::CountedBefore) {
            // Nothing to take off, but remembered, so that the status's refund is not
            // mistaken for room for another one.
            if (const Result<> marked = writer.run(BillMemory::markImportedStatement(
                    preview.sourceKey, remembered(row, row.refund.entryNumber), now));
                !marked)
                return marked.failure();
            // Counted under its reason as it stands, without summaryHeading.
            ++summary.skipped[skip];
            continue;
        }
        if (!skip.isEmpty()) {
            ++summary.skipped[summaryHeading(skip)];
            continue;
        }
        // A purse the user picked is remembered for the row's payment key in the preview's scope;
        // for a transfer it is the end that key names, as paymentPurse gives.
        if (row.purseChosen && !row.paymentKey.isEmpty()) {
            if (const Result<> chosen = writer.run(BillMemory::rememberPurseStatement(
                    account, preview.purseScope, row.paymentKey, row.paymentPurse()));
                !chosen)
                return chosen.failure();
        }
        if (row.transfer) {
            Transfer moved;
            moved.fromPurseCode = row.purseCode;
            moved.toPurseCode = row.toPurseCode;
            // A transfer moves the amount as parsed, not amount().
            moved.amount = row.transaction.amount;
            moved.date = row.transaction.time.date();
            moved.remark = row.remark().left(transferRemarkLimit);
            const Result<QString> number = TransferStore(context).add(moved);
            if (!number)
                return number.failure();
            // Remembered with no entry number, but with the transfer's own.
            ImportedTransaction done = remembered(row, QString());
            done.transferNumber = *number;
            if (const Result<> marked = writer.run(BillMemory::markImportedStatement(preview.sourceKey, done, now));
                !marked)
                return marked.failure();
            ++summary.transfers;
            continue;
        }
        if (row.refund.kind == RefundTarget::Kind::ImportedEntry) {
            // Read again inside the transaction: the entry as it stands, refunds just taken
            // off it included.
            const Result<std::optional<ImportedPurchase>> purchase =
                memory.importedPurchase(preview.sourceKey, row.refund.purchaseOrder);
            if (!purchase)
                return purchase.failure();
            const double refund = row.transaction.amount;
            // The refund is dropped as refundNotFound when the purchase is no longer remembered,
            // is now booked in another entry, or has less left than the refund.
            if (!purchase->has_value() || (*purchase)->entryNumber != row.refund.entryNumber
                || Amounts::toFen((*purchase)->entryAmount - refund) < 0) {
                ++summary.skipped[refundNotFound()];
                continue;
            }
            const ImportedPurchase &bought = **purchase;
            // Example: an entry now at 70 after an earlier refund of 30, and this refund of 70: 0
            // is left, so the entry is deleted and the purchase is remembered as refunded 100.
            const double left = Amounts::toFen(bought.entryAmount - refund);
            const double refunded = bought.refunded + refund;
            const SqlStatement change =
                left > 0 ? EntryStore::reduceStatement(EntryKind::Payout, bought.entryNumber, left,
                                                       refundedRemark(bought.entryRemark, refunded))
                         : EntryStore::deleteStatement(EntryKind::Payout, bought.entryNumber);
            // In order: change or delete the entry, record the purchase's refunded total, mark
            // this refund imported.
            for (const SqlStatement &statement :
                 {change, BillMemory::refundedStatement(preview.sourceKey, bought.orderNumber, refunded),
                  BillMemory::markImportedStatement(preview.sourceKey,
                                                    remembered(row, bought.entryNumber), now)}) {
                if (const Result<> ran = writer.run(statement); !ran)
                    return ran.failure();
            }
            // Listeners hear of the updated or deleted payout at once, before the commit.
            context.changes().entriesWritten(EntryKind::Payout,
                                             left > 0 ? ChangeNotifier::Operation::Updated
                                                      : ChangeNotifier::Operation::Deleted,
                                             ChangeNotifier::Origin::Imported);
            ++summary.reduced;
            // removed counts only the deletions, each of which is also counted in reduced.
            summary.removed += left > 0 ? 0 : 1;
            continue;
        }
        const CategoryProposal &proposal = row.proposal;
        const BookableCategory *category = proposer.category(proposal.categoryCode);
        const QString typeCode = category->typeCode;
        NewEntry entry;
        // A category type of SR books an income; any other type a payout.
        entry.kind = typeCode == QLatin1String("SR") ? EntryKind::Income : EntryKind::Payout;
        entry.date = row.transaction.time.date();
        entry.created = now;
        entry.accountCode = account;
        entry.categoryCode = category->code;
        // The entry takes the amount net of the declared refund, and the remark with its refund
        // note.
        entry.amount = row.amount();
        entry.memberCode = proposal.memberCode;
        entry.remark = row.remark();
        entry.purseCode = row.purseCode;
        const Result<QString> number = writer.add(entry);
        if (!number)
            return number.failure();
        // Recorded before any in-bill refund is reached, as writingOrder puts those after every
        // entry.
        entryOfRow.insert(index, *number);
        if (const Result<> marked = writer.run(
                BillMemory::markImportedStatement(preview.sourceKey, remembered(row, *number), now));
            !marked)
            return marked.failure();
        // The category and member are remembered for the counterparty, unless it is empty.
        if (!row.transaction.counterparty.isEmpty()) {
            if (const Result<> chosen = writer.run(BillMemory::rememberChoiceStatement(
                    row.transaction.counterparty, typeCode, {category->code, proposal.memberCode}));
                !chosen)
                return chosen.failure();
        }
        ++summary.written;
    }
    if (const Result<> finished = writer.finish(); !finished)
        return finished.failure();
    // A failed commit is turned into a failure by DiskSpace::failureOf from the error and the
    // database's folder, with the general database failure as fallback.
    if (!transaction.commit())
        return DiskSpace::failureOf(transaction.lastError(),
                                    QFileInfo(context.database().fileName()).absolutePath(),
                                    DataModule::databaseFailure());
    return summary;
}

ImportSummary BillImporter::plan(const ImportPreview &preview, const CategoryProposer &proposer,
                                 Take take)
{
    // Counts what write would do from the preview alone; nothing is read again, so write can still
    // drop an ImportedEntry refund as refundNotFound when its entry has changed since.
    ImportSummary summary;
    for (int i = 0; i < preview.rows.size(); ++i) {
        const QString skip = skipReason(preview, i, proposer, take);
        if (!skip.isEmpty()) {
            ++summary.skipped[summaryHeading(skip)];
        } else if (preview.rows[i].transfer) {
            ++summary.transfers;
        } else if (!preview.rows[i].booksEntry()) {
            // A taken row that books no entry counts as a reduction, and as removed too when the
            // refunds up to it leave nothing of the entry.
            ++summary.reduced;
            summary.removed += preview.removesEntry(i) ? 1 : 0;
        } else {
            ++summary.written;
        }
    }
    return summary;
}

QString BillImporter::purseLabel(const ImportPreview &preview, const QString &code)
{
    for (const Purse &purse : preview.purses) {
        if (purse.code == code)
            return purse.name;
    }
    // An empty code, or one of no enabled purse, shows as not set.
    return BillImportTr::tr("未指定");
}

QStringList BillImporter::previewLines(const ImportPreview &preview, const CategoryProposer &proposer,
                                       const QHash<QString, QString> &memberNames, Take take)
{
    QStringList lines;
    lines.reserve(preview.rows.size());
    for (int i = 0; i < preview.rows.size(); ++i) {
        const ImportRow &row = preview.rows[i];
        const BillTransaction &transaction = row.transaction;
        const BookableCategory *category = proposer.category(row.proposal.categoryCode);
        // The first that applies names the direction: transfer, refund, in, out, else neither.
        const QString direction = row.transfer      ? BillImportTr::tr("转账")
                                  : transaction.refund ? BillImportTr::tr("退款")
                                  : transaction.direction == BillTransaction::Direction::In ? BillImportTr::tr("收入")
                                  : transaction.direction == BillTransaction::Direction::Out
                                      ? BillImportTr::tr("支出")
                                      : BillImportTr::tr("不计收支");
        const QString skip = skipReason(preview, i, proposer, take);
        // The outcome of a taken row: transfer, import, or the refund's note; a skipped row shows
        // its reason instead.
        const QString done = row.transfer     ? BillImportTr::tr("转账")
                             : row.booksEntry() ? BillImportTr::tr("导入")
                                                : refundNote(preview, i);
        // Tab-separated: bill line, time, direction, amount after refund, category or the from and
        // to purses, member name, remark, outcome.
        lines << QStringList{BillImportTr::tr("第%1行").arg(transaction.line),
                             transaction.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                             direction,
                             QString::number(row.amount(), 'f', 2),
                             row.transfer ? purseLabel(preview, row.purseCode) + BillImportTr::tr(" → ")
                                                + purseLabel(preview, row.toPurseCode)
                             : category ? category->label()
                                        : BillImportTr::tr("（无科目）"),
                             memberNames.value(row.proposal.memberCode),
                             row.remark(),
                             skip.isEmpty() ? done : BillImportTr::tr("跳过：%1").arg(skip)}
                     .join(QLatin1Char('\t'));
    }
    return lines;
}
