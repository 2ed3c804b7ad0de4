/*
 * Turns the names a user types into the codes stored with an entry, and reads category limits and
 * member names. Category lookups fall back to the kind's unknown-category code when a name is
 * empty or not found, while member lookups fall back to an empty code. A database failure is
 * passed on as a failure.
 */
#include "ledger/entrylookup.h"

#include "data/appcontext.h"
#include "data/textrules.h"

#include <QSqlQuery>

EntryLookup::EntryLookup(const AppContext &context, EntryKind kind)
    : m_context(context), m_kind(kind)
{
}

Result<QString> EntryLookup::bigCategoryCode(const QString &bigName) const
{
    const QString unknown = EntryKinds::unknownCategory(m_kind);
    if (bigName.isEmpty())
        return unknown;
    // Limited to the kind, so that an income and an expense category of the same name cannot
    // be mistaken for each other.
    const Result<QString> code = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_cd from t_sys_item where item_name = :name"
                                    " and item_type_cd = :type and parent_item_cd = '0'"),
                     {{QStringLiteral(":name"), bigName},
                      {QStringLiteral(":type"), EntryKinds::typeCode(m_kind)}}),
        unknown);
    if (!code)
        return code;
    // A found row with an empty code is read as not found too.
    return code->isEmpty() ? unknown : *code;
}

Result<QString> EntryLookup::categoryCode(const QString &bigName, const QString &smallName) const
{
    const QString unknown = EntryKinds::unknownCategory(m_kind);
    const Result<QString> bigCode = bigCategoryCode(bigName);
    // With no small name, or a big name that did not resolve to a code, the big category's code
    // (or the failure) is the answer.
    if (!bigCode || smallName.isEmpty() || *bigCode == unknown)
        return bigCode;
    // The parent code alone ties the small category to the right kind, so the type is not checked
    // here; a small name not under that parent gives the unknown code, not the big one.
    const Result<QString> code = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_cd from t_sys_item"
                                    " where item_name = :name and parent_item_cd = :parent"),
                     {{QStringLiteral(":name"), smallName}, {QStringLiteral(":parent"), *bigCode}}),
        unknown);
    if (!code)
        return code;
    return code->isEmpty() ? unknown : *code;
}

Result<QString> EntryLookup::memberCode(const QString &name) const
{
    const QString bare = TextRules::withoutSpaces(name);
    if (bare.isEmpty())
        return QString();
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select member_cd from t_sys_family where member_name = :name"),
                     {{QStringLiteral(":name"), bare}}),
        QString());
}

Result<double> EntryLookup::categoryLimit(const QString &code) const
{
    const Result<QString> limit = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select coalesce(max_value,0) from t_sys_item"
                                    " where item_cd = :code"),
                     {{QStringLiteral(":code"), code}}),
        QStringLiteral("0"));
    if (!limit)
        return limit.failure();
    return limit->toDouble();
}

Result<QStringList> EntryLookup::allMemberNames() const
{
    QSqlQuery query = m_context.data().newQuery();
    const Result<> ran = m_context.data().exeQuery(
        SqlStatement(QStringLiteral("select member_name from t_sys_family order by rowid")), query);
    if (!ran)
        return ran.failure();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}
