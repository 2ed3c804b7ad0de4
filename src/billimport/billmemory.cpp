#include "billimport/billmemory.h"

#include "billimport/billparser.h"
#include "data/appcontext.h"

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
    while (query.next())
        rules.append({query.value(0).toLongLong(), query.value(1).toString(),
                      query.value(2).toString(), query.value(3).toString()});
    return rules;
}

Result<> BillMemory::addRule(const BillRule &rule) const
{
    return m_context.data().execute(
        {"INSERT INTO t_bill_rule (counterparty_contains, item_cd, member_cd)"
         " VALUES (:contains, :item, :member)",
         {{QStringLiteral(":contains"), rule.counterpartyContains.trimmed()},
          {QStringLiteral(":item"), rule.categoryCode},
          {QStringLiteral(":member"), rule.memberCode.isEmpty() ? QVariant() : rule.memberCode}}});
}

Result<> BillMemory::removeRule(qlonglong number) const
{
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

Result<BankMapping> BillMemory::mapping(const QString &headerKey) const
{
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
    return m_context.data().execute(
        {"INSERT INTO t_bill_mapping (header, mapping) VALUES (:header, :mapping)"
         " ON CONFLICT (header) DO UPDATE SET mapping = excluded.mapping",
         {{QStringLiteral(":header"), headerKey}, {QStringLiteral(":mapping"), mapping.toText()}}});
}

SqlStatement BillMemory::markImportedStatement(const QString &sourceKey, const QString &orderNumber,
                                               const QString &entryNumber, const QDateTime &moment)
{
    return {"INSERT INTO t_bill_imported (source, order_no, entry_no, import_date)"
            " VALUES (:source, :order, :entry, :moment)",
            {{QStringLiteral(":source"), sourceKey},
             {QStringLiteral(":order"), orderNumber},
             {QStringLiteral(":entry"), entryNumber},
             {QStringLiteral(":moment"), moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}}};
}

SqlStatement BillMemory::rememberChoiceStatement(const QString &counterparty, const QString &typeCode,
                                                 const BillChoice &choice)
{
    return {"INSERT INTO t_bill_choice (counterparty, item_type_cd, item_cd, member_cd)"
            " VALUES (:counterparty, :type, :item, :member)"
            " ON CONFLICT (counterparty) DO UPDATE SET item_type_cd = excluded.item_type_cd,"
            " item_cd = excluded.item_cd, member_cd = excluded.member_cd",
            {{QStringLiteral(":counterparty"), counterparty},
             {QStringLiteral(":type"), typeCode},
             {QStringLiteral(":item"), choice.categoryCode},
             {QStringLiteral(":member"), choice.memberCode}}};
}
