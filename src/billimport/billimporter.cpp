#include "billimport/billimporter.h"

#include "billimport/billimporttr.h"
#include "billimport/billmemory.h"
#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/diskspace.h"
#include "ledger/bulkentrywriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace {

// As long as the entry dialogs let a remark grow.
constexpr int remarkLimit = 200;

// Why write leaves the row, or empty text when it takes it. The amount is checked here as
// well as in the preview: a row ticked by hand or built by a script passes through here too.
QString skipReason(const ImportRow &row, const CategoryProposer &proposer, BillImporter::Take take)
{
    const CategoryProposal &proposal = row.proposal;
    const bool remembered = proposal.basis == CategoryProposal::Basis::Rule
                            || proposal.basis == CategoryProposal::Basis::LastChoice;
    const BookableCategory *category = proposer.category(proposal.categoryCode);
    if (!row.tickable())
        return row.skipReason;
    if (!Amounts::isEntryAmount(row.transaction.amount))
        return BillImporter::invalidAmount(row.transaction);
    if (!row.ticked)
        return BillImporter::untickedByUser();
    if (take == BillImporter::Take::Remembered && !remembered)
        return BillImporter::notRemembered();
    if (!category || category->typeCode != CategoryProposer::typeCodeFor(row.transaction.direction))
        return BillImporter::noCategory();
    return {};
}

// A summary counts the rows of invalid amounts together, whatever each cell said.
QString summaryHeading(const QString &reason)
{
    const QString invalid = BillImporter::invalidAmount();
    return reason.startsWith(invalid) ? invalid : reason;
}

} // namespace

QString BillImporter::invalidAmount() { return BillImportTr::tr("金额无效"); }

QString BillImporter::invalidAmount(const BillTransaction &transaction)
{
    const QString cell = transaction.amountText.isEmpty() ? Amounts::text(transaction.amount)
                                                          : transaction.amountText;
    return invalidAmount() + BillImportTr::tr("：") + cell;
}

QString BillImporter::alreadyImported() { return BillImportTr::tr("已导入过"); }
QString BillImporter::listedTwice() { return BillImportTr::tr("账单中重复"); }
QString BillImporter::noCategory() { return BillImportTr::tr("没有科目"); }
QString BillImporter::notRemembered() { return BillImportTr::tr("规则和记忆都没有给出科目"); }
QString BillImporter::untickedByUser() { return BillImportTr::tr("未勾选"); }

QString ImportRow::remark() const
{
    QStringList parts;
    for (const QString &part : {transaction.counterparty, transaction.item}) {
        if (!part.isEmpty() && !parts.contains(part))
            parts << part;
    }
    return parts.join(QLatin1Char(' ')).left(remarkLimit);
}

QString ImportSummary::text(bool planned) const
{
    int skippedCount = 0;
    QStringList reasons;
    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it) {
        skippedCount += it.value();
        reasons << BillImportTr::tr("%1 %2 笔").arg(it.key()).arg(it.value());
    }
    QString summary = (planned ? BillImportTr::tr("将导入 %1 笔，跳过 %2 笔。") : BillImportTr::tr("导入了 %1 笔，跳过 %2 笔。"))
                          .arg(written)
                          .arg(skippedCount);
    if (!reasons.isEmpty())
        summary += BillImportTr::tr("跳过的原因：%1。").arg(reasons.join(BillImportTr::tr("，")));
    return summary;
}

Result<ImportPreview> BillImporter::preview(AppContext &context, const Bill &bill,
                                            const CategoryProposer &proposer)
{
    const Result<QSet<QString>> imported = BillMemory(context).importedOrders(bill.sourceKey());
    if (!imported)
        return imported.failure();
    ImportPreview preview;
    preview.sourceKey = bill.sourceKey();
    preview.sourceName = bill.sourceName();
    preview.rows.reserve(bill.transactions.size());
    QSet<QString> inThisBill;
    for (const BillTransaction &transaction : bill.transactions) {
        ImportRow row;
        row.transaction = transaction;
        if (!transaction.counted())
            row.skipReason = transaction.notCounted;
        else if (!Amounts::isEntryAmount(transaction.amount))
            row.skipReason = invalidAmount(transaction);
        else if (imported->contains(transaction.orderNumber))
            row.skipReason = alreadyImported();
        else if (inThisBill.contains(transaction.orderNumber))
            row.skipReason = listedTwice();
        inThisBill.insert(transaction.orderNumber);
        row.ticked = row.tickable();
        if (row.ticked)
            row.proposal = proposer.propose(transaction);
        preview.rows.append(row);
    }
    return preview;
}

Result<ImportSummary> BillImporter::write(AppContext &context, const ImportPreview &preview,
                                          const CategoryProposer &proposer, Take take)
{
    ImportSummary summary;
    WriteTransaction transaction(context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    BulkEntryWriter writer(context, ChangeNotifier::Origin::Imported);
    const QDateTime now = AppClock::now();
    const QString account = context.session().accountCode;
    for (const ImportRow &row : preview.rows) {
        const QString skip = skipReason(row, proposer, take);
        if (!skip.isEmpty()) {
            ++summary.skipped[summaryHeading(skip)];
            continue;
        }
        const CategoryProposal &proposal = row.proposal;
        const BookableCategory *category = proposer.category(proposal.categoryCode);
        const QString typeCode = category->typeCode;
        NewEntry entry;
        entry.kind = typeCode == QLatin1String("SR") ? EntryKind::Income : EntryKind::Payout;
        entry.date = row.transaction.time.date();
        entry.created = now;
        entry.accountCode = account;
        entry.categoryCode = category->code;
        entry.amount = row.transaction.amount;
        entry.memberCode = proposal.memberCode;
        entry.remark = row.remark();
        const Result<QString> number = writer.add(entry);
        if (!number)
            return number.failure();
        if (const Result<> marked = writer.run(BillMemory::markImportedStatement(
                preview.sourceKey, row.transaction.orderNumber, *number, now));
            !marked)
            return marked.failure();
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
    if (!transaction.commit())
        return DiskSpace::failureOf(transaction.lastError(),
                                    QFileInfo(context.database().fileName()).absolutePath(),
                                    DataModule::databaseFailure());
    return summary;
}

ImportSummary BillImporter::plan(const ImportPreview &preview, const CategoryProposer &proposer,
                                 Take take)
{
    ImportSummary summary;
    for (const ImportRow &row : preview.rows) {
        const QString skip = skipReason(row, proposer, take);
        if (skip.isEmpty())
            ++summary.written;
        else
            ++summary.skipped[summaryHeading(skip)];
    }
    return summary;
}

QStringList BillImporter::previewLines(const ImportPreview &preview, const CategoryProposer &proposer,
                                       const QHash<QString, QString> &memberNames, Take take)
{
    QStringList lines;
    lines.reserve(preview.rows.size());
    for (const ImportRow &row : preview.rows) {
        const BillTransaction &transaction = row.transaction;
        const BookableCategory *category = proposer.category(row.proposal.categoryCode);
        const QString direction = transaction.direction == BillTransaction::Direction::In ? BillImportTr::tr("收入")
                                  : transaction.direction == BillTransaction::Direction::Out
                                      ? BillImportTr::tr("支出")
                                      : BillImportTr::tr("不计收支");
        const QString skip = skipReason(row, proposer, take);
        lines << QStringList{BillImportTr::tr("第%1行").arg(transaction.line),
                             transaction.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                             direction,
                             QString::number(transaction.amount, 'f', 2),
                             category ? category->label() : BillImportTr::tr("（无科目）"),
                             memberNames.value(row.proposal.memberCode),
                             row.remark(),
                             skip.isEmpty() ? BillImportTr::tr("导入") : BillImportTr::tr("跳过：%1")
                                 .arg(skip)}
                     .join(QLatin1Char('\t'));
    }
    return lines;
}
