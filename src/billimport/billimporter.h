#pragma once

#include "billimport/billparser.h"
#include "billimport/categoryproposer.h"
#include "data/result.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

class AppContext;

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

    bool tickable() const { return skipReason.isEmpty(); }
    // The entry's remark: counterparty and item.
    QString remark() const;
};

struct ImportPreview
{
    QString sourceKey;
    QString sourceName;
    QList<ImportRow> rows;
};

// What a write did: how many entries it wrote, and the rows it left, by reason.
struct ImportSummary
{
    int written = 0;
    QMap<QString, int> skipped;

    // planned: said of a dry run, before anything is written.
    QString text(bool planned = false) const;
};

// The preview of a bill and the one transaction that writes it.
namespace BillImporter {

// Rows already imported (same source, same order number) or listed twice come unticked with
// their reason, as do rows that are no money in or out and rows whose amount no entry can
// hold (Amounts::isEntryAmount).
Result<ImportPreview> preview(AppContext &context, const Bill &bill,
                              const CategoryProposer &proposer);

// Which rows a write takes.
enum class Take {
    Ticked,     // every ticked row with a category: the user's preview
    Remembered, // ticked rows categorised by a rule or a last choice: the command line
};

// Writes the rows in one transaction: the entries (announced as imported), the order
// numbers, and each counterparty's category and member as the choice to propose next time.
// Nothing is written when any of it fails.
Result<ImportSummary> write(AppContext &context, const ImportPreview &preview,
                            const CategoryProposer &proposer, Take take = Take::Ticked);

// What write would do, without writing: the rows it would take and those it would leave.
ImportSummary plan(const ImportPreview &preview, const CategoryProposer &proposer,
                   Take take = Take::Ticked);

// The preview as text, one line per transaction, for the command line.
QStringList previewLines(const ImportPreview &preview, const CategoryProposer &proposer,
                         const QHash<QString, QString> &memberNames, Take take);

// The reasons a summary and the preview give.
QString alreadyImported();
// "金额无效" heads the summary; a row says "金额无效：" and its cell as the bill wrote it.
QString invalidAmount();
QString invalidAmount(const BillTransaction &transaction);
QString listedTwice();
QString noCategory();
QString notRemembered();
QString untickedByUser();

} // namespace BillImporter
