/*
 * Reads and writes what bill imports remember in the t_bill_* tables, through the context's data
 * access. Each reader runs one query and folds its rows into a list, hash, set or optional, and
 * hands back the query's failure unchanged when the query fails. The instance methods run their
 * SQL at once. The static ...Statement functions only build SQL, so that the importer can run it
 * inside its own transaction next to the entries. Order numbers are passed through
 * BillParser::cleanCell when read back and are looked up both bare and with a trailing tab, so
 * rows stored before and after cleaning name the same transaction.
 */
#include "billimport/billmemory.h"

#include "billimport/billparser.h"
#include "data/appcontext.h"
#include "data/sqlvalues.h"

// Only a reference is kept, so the context must outlive this object; the account code is read from
// its session at each call, not at construction.
BillMemory::BillMemory(AppContext &context) : m_context(context) {}

Result<QList<BillRule>> BillMemory::rules() const
{
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> read = m_context.data().exeQuery(
            {"SELECT rule_no, counterparty_contains, item_cd, member_cd FROM t_bill_rule"
             " ORDER BY rule_no"},
            query);
        !read)
        return read.failure();
    QList<BillRule> rules;
    // Columns come in the order of BillRule's fields; a NULL member_cd reads back as an empty
    // string, which is how the rule says it proposes no member.
    while (query.next())
        rules.append({query.value(0).toLongLong(), query.value(1).toString(),
                      query.value(2).toString(), query.value(3).toString()});
    return rules;
}

Result<> BillMemory::addRule(const BillRule &rule) const
{
    // The contains text is trimmed before it is stored, so " 美团 " is kept as "美团"; rule.number is
    // not written, and the row's rule_no comes from the table; an empty member code goes in as
    // NULL.
    return m_context.data().execute(
        {"INSERT INTO t_bill_rule (counterparty_contains, item_cd, member_cd)"
         " VALUES (:contains, :item, :member)",
         {{QStringLiteral(":contains"), rule.counterpartyContains.trimmed()},
          {QStringLiteral(":item"), rule.categoryCode},
          {QStringLiteral(":member"), rule.memberCode.isEmpty() ? QVariant() : rule.memberCode}}});
}

Result<> BillMemory::removeRule(qlonglong number) const
{
    // Only the number decides the row; nothing else of the rule is compared.
    return m_context.data().execute(
        {"DELETE FROM t_bill_rule WHERE rule_no = :number", {{QStringLiteral(":number"), number}}});
}

Result<QHash<QString, BillChoice>> BillMemory::choices() const
{
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> read = m_context.data().exeQuery(
            {"SELECT counterparty, item_cd, member_cd FROM t_bill_choice"}, query);
        !read)
        return read.failure();
    QHash<QString, BillChoice> choices;
    // Keyed by counterparty, which rememberChoiceStatement keeps unique; item_type_cd is stored
    // there but not read back here.
    while (query.next())
        choices.insert(query.value(0).toString(),
                       {query.value(1).toString(), query.value(2).toString()});
    return choices;
}

Result<QSet<QString>> BillMemory::importedOrders(const QString &sourceKey) const
{
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> read = m_context.data().exeQuery(
            {"SELECT order_no FROM t_bill_imported WHERE source = :source",
             {{QStringLiteral(":source"), sourceKey}}},
            query);
        !read)
        return read.failure();
    QSet<QString> orders;
    while (query.next())
        // Numbers stored before every cell was cleaned alike may carry the tab WeChat puts
        // after them; they still name the same transaction.
        orders.insert(BillParser::cleanCell(query.value(0).toString()));
    return orders;
}

Result<QHash<QString, QString>> BillMemory::purseChoices(const QString &scope) const
{
    QSqlQuery query = m_context.data().newQuery();
    // Choices are kept per account and scope, so one account's purse choice never applies to
    // another account's import.
    if (const Result<> read = m_context.data().exeQuery(
            {"SELECT payment, purse_cd FROM t_bill_purse_choice WHERE account_cd = :account AND scope = :scope",
             {{QStringLiteral(":account"), m_context.session().accountCode},
              {QStringLiteral(":scope"), scope}}},
            query);
        !read)
        return read.failure();
    QHash<QString, QString> choices;
    while (query.next())
        choices.insert(query.value(0).toString(), query.value(1).toString());
    return choices;
}

Result<> BillMemory::savePurseChoice(const QString &scope, const QString &payment,
                                     const QString &purseCode) const
{
    return m_context.data().execute(
        rememberPurseStatement(m_context.session().accountCode, scope, payment, purseCode));
}

SqlStatement BillMemory::rememberPurseStatement(const QString &accountCode, const QString &scope,
                                                const QString &payment, const QString &purseCode)
{
    QVariantMap key{{QStringLiteral(":account"), accountCode},
                    {QStringLiteral(":scope"), scope},
                    {QStringLiteral(":payment"), payment}};
    // Forgetting deletes the row instead of storing an empty purse, so a later purseChoices has no
    // key for that payment at all.
    if (purseCode.isEmpty())
        return {"DELETE FROM t_bill_purse_choice WHERE account_cd = :account AND scope = :scope"
                " AND payment = :payment",
                key};
    key.insert(QStringLiteral(":purse"), purseCode);
    // Upsert on (account, scope, payment): choosing purse A and then purse B for the same payment
    // text leaves only B.
    return {"INSERT INTO t_bill_purse_choice (account_cd, scope, payment, purse_cd)"
            " VALUES (:account, :scope, :payment, :purse)"
            " ON CONFLICT (account_cd, scope, payment) DO UPDATE SET purse_cd = excluded.purse_cd",
            key};
}

Result<BankMapping> BillMemory::mapping(const QString &headerKey) const
{
    // QString() is the value used when no row matches the header; fromText then builds the mapping
    // from that.
    const Result<QString> text = m_context.data().getSingleValue(
        {"SELECT mapping FROM t_bill_mapping WHERE header = :header",
         {{QStringLiteral(":header"), headerKey}}},
        QString());
    if (!text)
        return text.failure();
    return BankMapping::fromText(*text);
}

Result<> BillMemory::saveMapping(const QString &headerKey, const BankMapping &mapping) const
{
    // One mapping per header; saving again replaces the earlier one.
    return m_context.data().execute(
        {"INSERT INTO t_bill_mapping (header, mapping) VALUES (:header, :mapping)"
         " ON CONFLICT (header) DO UPDATE SET mapping = excluded.mapping",
         {{QStringLiteral(":header"), headerKey}, {QStringLiteral(":mapping"), mapping.toText()}}});
}

namespace {

// Times are stored as text in this fixed-width form, so comparing the text sorts and filters them
// in time order, which the BETWEEN and ORDER BY in importedPurchases depend on.
const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Purchases and their entries, for the conditions appended: only expense entries the
// logged-in account holds, so a refund never reaches into another account's ledger.
SqlStatement purchasesOf(const QString &sourceKey, const QString &accountCode)
{
    // The last column is what was taken off at booking but has no refund row yet: refunded 5.00,
    // with refund rows of 3.00 recorded against the order, leaves 2.00. Refund rows themselves are
    // left out by refund_of IS NULL, and the inner join drops purchases whose expense entry no
    // longer exists.
    return {"SELECT i.order_no, i.entry_no, i.trade_time, p.payout_amt, p.payout_remark,"
            " coalesce(i.refunded, 0), coalesce(i.refunded, 0) - coalesce((SELECT sum(r.amount)"
            "  FROM t_bill_imported r WHERE r.source = i.source AND r.refund_of = i.order_no), 0)"
            " FROM t_bill_imported i JOIN t_payout p ON p.payout_no = i.entry_no"
            " WHERE i.source = :source AND i.refund_of IS NULL AND p.payout_account_cd = :account",
            {{QStringLiteral(":source"), sourceKey}, {QStringLiteral(":account"), accountCode}}};
}

} // namespace

Result<QList<ImportedPurchase>> BillMemory::purchases(const SqlStatement &statement) const
{
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> read = m_context.data().exeQuery(statement, query); !read)
        return read.failure();
    QList<ImportedPurchase> found;
    // Columns map onto ImportedPurchase in field order; a time stored as NULL parses to an invalid
    // QDateTime.
    while (query.next())
        found.append({BillParser::cleanCell(query.value(0).toString()), query.value(1).toString(),
                      QDateTime::fromString(query.value(2).toString(), timeFormat),
                      query.value(3).toDouble(), query.value(4).toString(),
                      query.value(5).toDouble(), query.value(6).toDouble()});
    return found;
}

Result<std::optional<ImportedPurchase>> BillMemory::importedPurchase(const QString &sourceKey,
                                                                     const QString &orderNumber) const
{
    // The statement is extended rather than rewritten, so the account filter of purchasesOf always
    // applies.
    SqlStatement statement = purchasesOf(sourceKey, m_context.session().accountCode);
    // Numbers stored before every cell was cleaned alike may carry WeChat's tab.
    statement.append(QStringLiteral(" AND i.order_no IN (:order, :orderWithTab)"),
                     {{QStringLiteral(":order"), orderNumber},
                      {QStringLiteral(":orderWithTab"), orderNumber + QLatin1Char('\t')}});
    const Result<QList<ImportedPurchase>> found = purchases(statement);
    if (!found)
        return found.failure();
    // Finding nothing is a success holding an empty optional, not a failure; when both tab
    // variants match, the first row returned is used.
    if (found->isEmpty())
        return std::optional<ImportedPurchase>();
    return std::optional<ImportedPurchase>(found->first());
}

Result<QList<ImportedPurchase>> BillMemory::importedPurchases(const QString &sourceKey,
                                                              const QString &counterparty,
                                                              const QDateTime &from,
                                                              const QDateTime &to) const
{
    SqlStatement statement = purchasesOf(sourceKey, m_context.session().accountCode);
    // Both ends are inclusive, and they are formatted with timeFormat so that the text comparison
    // matches the stored times; the newest purchase comes first.
    statement.append(QStringLiteral(" AND i.counterparty = :counterparty"
                                    " AND i.trade_time BETWEEN :from AND :to"
                                    " ORDER BY i.trade_time DESC"),
                     {{QStringLiteral(":counterparty"), counterparty},
                      {QStringLiteral(":from"), from.toString(timeFormat)},
                      {QStringLiteral(":to"), to.toString(timeFormat)}});
    return purchases(statement);
}

SqlStatement BillMemory::markImportedStatement(const QString &sourceKey,
                                               const ImportedTransaction &transaction,
                                               const QDateTime &moment)
{
    // A missing time is stored as NULL, which purchases later read back as an invalid time.
    const QVariant time = transaction.time.isValid() ? QVariant(transaction.time.toString(timeFormat))
                                                     : QVariant();
    // An empty refundOf goes in as NULL so that purchasesOf, which selects refund_of IS NULL,
    // counts the row as a purchase and not as a refund.
    const QVariant refundOf = transaction.refundOf.isEmpty() ? QVariant() : QVariant(transaction.refundOf);
    // moment becomes import_date; the trade's own time goes into trade_time.
    return {"INSERT INTO t_bill_imported (source, order_no, entry_no, import_date, counterparty,"
            " trade_time, amount, refunded, refund_of, transfer_no)"
            " VALUES (:source, :order, :entry, :moment, :counterparty, :time, :amount, :refunded,"
            " :refundOf, :transfer)",
            {{QStringLiteral(":source"), sourceKey},
             {QStringLiteral(":order"), transaction.orderNumber},
             {QStringLiteral(":entry"), SqlValues::textOrNull(transaction.entryNumber)},
             {QStringLiteral(":transfer"), SqlValues::textOrNull(transaction.transferNumber)},
             {QStringLiteral(":moment"), moment.toString(timeFormat)},
             {QStringLiteral(":counterparty"), transaction.counterparty},
             {QStringLiteral(":time"), time},
             {QStringLiteral(":amount"), transaction.amount},
             {QStringLiteral(":refunded"), transaction.refunded},
             {QStringLiteral(":refundOf"), refundOf}}};
}

SqlStatement BillMemory::refundedStatement(const QString &sourceKey, const QString &orderNumber,
                                           double refunded)
{
    // Sets the total rather than adding to it, so the caller passes everything given back so far;
    // both tab variants are updated so an older stored number is reached too.
    return {"UPDATE t_bill_imported SET refunded = :refunded"
            " WHERE source = :source AND order_no IN (:order, :orderWithTab)",
            {{QStringLiteral(":source"), sourceKey},
             {QStringLiteral(":order"), orderNumber},
             {QStringLiteral(":orderWithTab"), orderNumber + QLatin1Char('\t')},
             {QStringLiteral(":refunded"), refunded}}};
}

SqlStatement BillMemory::rememberChoiceStatement(const QString &counterparty, const QString &typeCode,
                                                 const BillChoice &choice)
{
    // One row per counterparty: a later choice replaces category, member and type code together.
    return {"INSERT INTO t_bill_choice (counterparty, item_type_cd, item_cd, member_cd)"
            " VALUES (:counterparty, :type, :item, :member)"
            " ON CONFLICT (counterparty) DO UPDATE SET item_type_cd = excluded.item_type_cd,"
            " item_cd = excluded.item_cd, member_cd = excluded.member_cd",
            {{QStringLiteral(":counterparty"), counterparty},
             {QStringLiteral(":type"), typeCode},
             {QStringLiteral(":item"), choice.categoryCode},
             {QStringLiteral(":member"), choice.memberCode}}};
}
