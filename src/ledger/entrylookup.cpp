#include "ledger/entrylookup.h"

#include "data/appcontext.h"
#include "data/textrules.h"

#include <QSqlQuery>

EntryLookup::EntryLookup(const AppContext &context, EntryKind kind)
    : m_context(context), m_kind(kind)
{
}

QString EntryLookup::categoryCode(const QString &name) const
{
    const QString unknown = EntryKinds::unknownCategory(m_kind);
    if (name.isEmpty())
        return unknown;
    // Limited to the dialog's kind, so that an income and an expense category of the same
    // name cannot be mistaken for each other.
    const QString code = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_cd from t_sys_item"
                                    " where item_name = :name and item_type_cd = :type"),
                     {{QStringLiteral(":name"), name},
                      {QStringLiteral(":type"), EntryKinds::typeCode(m_kind)}}),
        unknown);
    return code.isEmpty() ? unknown : code;
}

bool EntryLookup::categoryExists(const QString &name) const
{
    return categoryCode(name) != EntryKinds::unknownCategory(m_kind);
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
