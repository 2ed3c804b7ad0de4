#include "ledger/entrylookup.h"

#include "data/appcontext.h"
#include "data/textrules.h"

#include <QSqlQuery>

EntryLookup::EntryLookup(const AppContext &context, EntryKind kind)
    : m_context(context), m_kind(kind)
{
}

QString EntryLookup::bigCategoryCode(const QString &bigName) const
{
    const QString unknown = EntryKinds::unknownCategory(m_kind);
    if (bigName.isEmpty())
        return unknown;
    // Limited to the kind, so that an income and an expense category of the same name cannot
    // be mistaken for each other.
    const QString code = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_cd from t_sys_item where item_name = :name"
                                    " and item_type_cd = :type and parent_item_cd = '0'"),
                     {{QStringLiteral(":name"), bigName},
                      {QStringLiteral(":type"), EntryKinds::typeCode(m_kind)}}),
        unknown);
    return code.isEmpty() ? unknown : code;
}

QString EntryLookup::categoryCode(const QString &bigName, const QString &smallName) const
{
    const QString unknown = EntryKinds::unknownCategory(m_kind);
    const QString bigCode = bigCategoryCode(bigName);
    if (smallName.isEmpty() || bigCode == unknown)
        return bigCode;
    const QString code = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_cd from t_sys_item"
                                    " where item_name = :name and parent_item_cd = :parent"),
                     {{QStringLiteral(":name"), smallName}, {QStringLiteral(":parent"), bigCode}}),
        unknown);
    return code.isEmpty() ? unknown : code;
}

QString EntryLookup::memberCode(const QString &name) const
{
    const QString bare = TextRules::withoutSpaces(name);
    if (bare.isEmpty())
        return {};
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select member_cd from t_sys_family where member_name = :name"),
                     {{QStringLiteral(":name"), bare}}),
        QString());
}

double EntryLookup::categoryLimit(const QString &code) const
{
    return m_context.data()
        .getSingleValue(SqlStatement(QStringLiteral("select coalesce(max_value,0) from t_sys_item"
                                                    " where item_cd = :code"),
                                     {{QStringLiteral(":code"), code}}),
                        QStringLiteral("0"))
        .toDouble();
}

QStringList EntryLookup::allMemberNames() const
{
    QStringList names;
    QSqlQuery query = m_context.data().newQuery();
    if (m_context.data().exeQuery(
            SqlStatement(QStringLiteral("select member_name from t_sys_family order by rowid")),
            query)) {
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}
