#include "billimport/refundmatcher.h"

#include "billimport/billmemory.h"
#include "data/amounts.h"

#include <algorithm>

namespace {

// Whether a refund fits into what is left of a purchase, to the fen.
bool fits(double left, double refund)
{
    return Amounts::toFen(left - refund) >= 0;
}

// The best purchase found for a refund so far: one left exactly the refund's amount beats
// the others, then the latest.
struct Candidate
{
    int row = -1;                              // a purchase of the bill
    std::optional<ImportedPurchase> imported;  // or one imported earlier
    bool counted = false;                      // which was booked net of it already
    bool exact = false;
    QDateTime time;

    bool found() const { return row >= 0 || imported.has_value(); }
    bool beatenBy(bool otherExact, const QDateTime &otherTime) const
    {
        if (!found() || otherExact != exact)
            return !found() || otherExact;
        return otherTime > time;
    }
};

// What the order number of a refund found.
enum class ByOrder {
    Matched,
    Unusable, // it names a purchase, which cannot take the refund: no other is tried
    Unnamed,
};

class Matcher
{
public:
    Matcher(AppContext &context, ImportPreview &preview, const QSet<QString> &imported)
        : m_memory(context), m_preview(preview), m_imported(imported)
    {
        QList<ImportRow> &rows = m_preview.rows;
        for (int i = 0; i < rows.size(); ++i) {
            const BillTransaction &transaction = rows[i].transaction;
            if (transaction.refund || transaction.direction != BillTransaction::Direction::Out)
                continue;
            // A purchase listed twice is the one listed first.
            if (!m_purchaseByOrder.contains(transaction.orderNumber))
                m_purchaseByOrder.insert(transaction.orderNumber, i);
            if (rows[i].tickable() && !transaction.counterparty.isEmpty())
                m_purchasesOf[transaction.counterparty].append(i);
        }
    }

    Result<> run()
    {
        QList<int> refunds;
        for (int i = 0; i < m_preview.rows.size(); ++i) {
            const ImportRow &row = m_preview.rows[i];
            if (row.transaction.refund && row.tickable())
                refunds.append(i);
        }
        // Bills list the newest first; refunds add up in the order they happened.
        std::stable_sort(refunds.begin(), refunds.end(), [this](int a, int b) {
            return m_preview.rows[a].transaction.time < m_preview.rows[b].transaction.time;
        });
        for (const int refund : std::as_const(refunds)) {
            const Result<ByOrder> byOrder = byOrderNumber(refund);
            if (!byOrder)
                return byOrder.failure();
            if (*byOrder == ByOrder::Matched)
                continue;
            bool found = false;
            if (*byOrder == ByOrder::Unnamed) {
                const Result<bool> byCounterparty = byCounterpartyAndAmount(refund);
                if (!byCounterparty)
                    return byCounterparty.failure();
                found = *byCounterparty;
            }
            if (!found)
                m_preview.rows[refund].refund.kind = RefundTarget::Kind::Nowhere;
        }
        return {};
    }

private:
    double leftInBill(int purchase) const
    {
        return m_preview.rows[purchase].transaction.amount - m_takenInBill.value(purchase);
    }

    double leftOfEntry(const ImportedPurchase &purchase) const
    {
        return purchase.entryAmount - m_takenOfEntry.value(purchase.entryNumber);
    }

    // What the purchase's status had given back when it was booked, that no refund row has
    // claimed yet: a refund that fits there was counted then.
    double awaitingRow(const ImportedPurchase &purchase) const
    {
        return purchase.awaitingRow - m_awaitingTaken.value(purchase.entryNumber);
    }

    void takeOffImported(int refund, const ImportedPurchase &purchase, bool counted)
    {
        if (counted)
            countedBefore(refund, purchase);
        else
            takeOffEntry(refund, purchase);
    }

    Result<ByOrder> byOrderNumber(int refund)
    {
        ImportRow &row = m_preview.rows[refund];
        const double amount = row.transaction.amount;
        for (const QString &order : RefundMatcher::purchaseOrders(row.transaction.orderNumber)) {
            const auto inBill = m_purchaseByOrder.constFind(order);
            if (inBill != m_purchaseByOrder.cend() && !m_imported.contains(order)) {
                const ImportRow &purchase = m_preview.rows[*inBill];
                if (!purchase.tickable()) {
                    // Given back on a purchase that is not booked (closed, all refunded): the
                    // refund goes with it.
                    row.skipReason = BillImporter::purchaseNotBooked(purchase.transaction.line,
                                                                     purchase.skipReason);
                    return ByOrder::Matched;
                }
                if (!fits(leftInBill(*inBill), amount))
                    return ByOrder::Unusable;
                takeOffPurchase(refund, *inBill);
                return ByOrder::Matched;
            }
            if (!m_imported.contains(order))
                continue;
            // Imported earlier; its entry may since have been deleted, or belong to another
            // account.
            const Result<std::optional<ImportedPurchase>> imported =
                m_memory.importedPurchase(m_preview.sourceKey, order);
            if (!imported)
                return imported.failure();
            if (!imported->has_value())
                return ByOrder::Unusable;
            const bool counted = fits(awaitingRow(**imported), amount);
            if (!counted && !fits(leftOfEntry(**imported), amount))
                return ByOrder::Unusable;
            takeOffImported(refund, **imported, counted);
            return ByOrder::Matched;
        }
        return ByOrder::Unnamed;
    }

    Result<bool> byCounterpartyAndAmount(int refund)
    {
        const BillTransaction &transaction = m_preview.rows[refund].transaction;
        if (transaction.counterparty.isEmpty())
            return false;
        const QDateTime from = transaction.time.addDays(-RefundMatcher::windowDays);
        const QDateTime to = transaction.time;
        const double amount = transaction.amount;
        Candidate best;
        for (const int purchase : m_purchasesOf.value(transaction.counterparty)) {
            const ImportRow &row = m_preview.rows[purchase];
            const QDateTime time = row.transaction.time;
            const double left = leftInBill(purchase);
            // Taken whole by refunds matched before, a purchase is no longer tickable.
            if (!row.tickable() || time < from || time > to || !fits(left, amount))
                continue;
            const bool exact = Amounts::toFen(left - amount) == 0;
            if (best.beatenBy(exact, time))
                best = Candidate{purchase, std::nullopt, false, exact, time};
        }
        const Result<QList<ImportedPurchase>> imported =
            m_memory.importedPurchases(m_preview.sourceKey, transaction.counterparty, from, to);
        if (!imported)
            return imported.failure();
        for (const ImportedPurchase &purchase : *imported) {
            const bool counted = fits(awaitingRow(purchase), amount);
            const double left = counted ? awaitingRow(purchase) : leftOfEntry(purchase);
            if (!fits(left, amount))
                continue;
            const bool exact = Amounts::toFen(left - amount) == 0;
            if (best.beatenBy(exact, purchase.time))
                best = Candidate{-1, purchase, counted, exact, purchase.time};
        }
        if (best.row >= 0)
            takeOffPurchase(refund, best.row);
        else if (best.imported)
            takeOffImported(refund, *best.imported, best.counted);
        return best.found();
    }

    void takeOffPurchase(int refund, int purchase)
    {
        ImportRow &row = m_preview.rows[refund];
        ImportRow &bought = m_preview.rows[purchase];
        m_takenInBill[purchase] += row.transaction.amount;
        // The purchase's own status may already count this refund (WeChat lists both).
        bought.refunded = qMax(bought.transaction.declaredRefund, m_takenInBill.value(purchase));
        if (Amounts::toFen(bought.transaction.amount - bought.refunded) <= 0)
            bought.skipReason = BillImporter::fullyRefunded();
        row.refund.kind = RefundTarget::Kind::PurchaseInBill;
        row.refund.purchaseRow = purchase;
        row.refund.purchaseOrder = bought.transaction.orderNumber;
        row.skipReason = BillImporter::reducesPurchaseInBill(bought.transaction.line);
    }

    void countedBefore(int refund, const ImportedPurchase &purchase)
    {
        ImportRow &row = pointAtEntry(refund, RefundTarget::Kind::CountedBefore, purchase);
        m_awaitingTaken[purchase.entryNumber] += row.transaction.amount;
        row.skipReason = BillImporter::countedBefore();
    }

    void takeOffEntry(int refund, const ImportedPurchase &purchase)
    {
        ImportRow &row = pointAtEntry(refund, RefundTarget::Kind::ImportedEntry, purchase);
        m_takenOfEntry[purchase.entryNumber] += row.transaction.amount;
        m_preview.refundsOfEntry[purchase.entryNumber].append(refund);
    }

    // A refund row that concerns the entry an earlier import booked.
    ImportRow &pointAtEntry(int refund, RefundTarget::Kind kind, const ImportedPurchase &purchase)
    {
        ImportRow &row = m_preview.rows[refund];
        row.refund.kind = kind;
        row.refund.purchaseOrder = purchase.orderNumber;
        row.refund.entryNumber = purchase.entryNumber;
        row.refund.entryAmount = purchase.entryAmount;
        return row;
    }

    BillMemory m_memory;
    ImportPreview &m_preview;
    const QSet<QString> &m_imported;
    QHash<QString, int> m_purchaseByOrder;
    QHash<QString, QList<int>> m_purchasesOf; // by counterparty
    QHash<int, double> m_takenInBill;         // by purchase row
    QHash<QString, double> m_takenOfEntry;    // by entry number
    QHash<QString, double> m_awaitingTaken;   // by entry number
};

} // namespace

QStringList RefundMatcher::purchaseOrders(const QString &refundOrder)
{
    QStringList orders;
    for (qsizetype at = refundOrder.size() - 1; at > 0; --at) {
        const QChar c = refundOrder.at(at);
        if (c == QLatin1Char('_') || c == QLatin1Char('*'))
            orders << refundOrder.left(at);
    }
    return orders;
}

Result<> RefundMatcher::match(AppContext &context, ImportPreview &preview,
                             const QSet<QString> &imported)
{
    return Matcher(context, preview, imported).run();
}
