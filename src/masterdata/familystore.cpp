/*
 * Maps the family member dialogs onto t_sys_family and onto the tables that refer to it. setFamily
 * picks insert, update or delete by the operation text. An insert goes through CodedInsert, so
 * drawing the "CY" code and writing the row share one transaction. Every successful write ends by
 * telling the context's change notifier. deleteBlocker tests the payout and income tables before a
 * delete, nameTaken and the sex lookups serve the checks and pick lists, and displayStatement
 * extends a catalogue query into the member list.
 */
#include "masterdata/familystore.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/likepattern.h"
#include "data/textrules.h"
#include "data/codedinsert.h"

#include <QSqlQuery>

FamilyStore::FamilyStore(AppContext &context) : m_context(context) {}

Result<bool> FamilyStore::setFamily(const QString &operation, const QString &code,
                                    const QString &name, const QString &sexCode,
                                    const QString &relation, const QDate &birthday,
                                    const QString &remark, int enabled, QString *newCode) const
{
    // Shared by insert and update so both bind the same eight parameters. The name and the
    // relation are stored without spaces, and create_date takes today's text on every write. The
    // delete binds only :p1.
    const auto values = [&](const QString &memberCode) {
        return QVariantMap{{QStringLiteral(":p1"), memberCode},
                           {QStringLiteral(":p2"), TextRules::withoutSpaces(name)},
                           {QStringLiteral(":p3"), AppClock::todayText()},
                           {QStringLiteral(":p4"), sexCode},
                           {QStringLiteral(":p5"), TextRules::withoutSpaces(relation)},
                           {QStringLiteral(":p6"), birthday.toString(Qt::ISODate)},
                           {QStringLiteral(":p7"), enabled},
                           {QStringLiteral(":p8"), remark}};
    };
    Result<> written;
    // The operation is compared as text; only "0", "1" and "2" lead to a write.
    if (operation == QLatin1String("0")) {
        const Result<QString> inserted = CodedInsert::run(
            m_context, [this] { return m_context.sequence().CreateSequSEQ(QStringLiteral("CY")); },
            [&](const QString &memberCode) {
                return SqlStatement(
                    QStringLiteral("insert into t_sys_family(member_cd,member_name,create_date,"
                                   "sex_cd,member_relation_cd,birthDay,enable_flag,remark)"
                                   " values(:p1,:p2,:p3,:p4,:p5,:p6,:p7,:p8)"),
                    values(memberCode));
            });
        // A failed insert returns before the notifier. The new code reaches newCode only when the
        // caller passed a pointer.
        if (!inserted)
            return inserted.failure();
        if (newCode)
            *newCode = *inserted;
    } else if (operation == QLatin1String("1")) {
        written = m_context.data().execute(SqlStatement(
            QStringLiteral("update t_sys_family set member_name = :p2,create_date = :p3,"
                           "sex_cd = :p4,member_relation_cd = :p5,birthDay = :p6,"
                           "enable_flag = :p7,remark = :p8 where member_cd = :p1"),
            values(code)));
    } else if (operation == QLatin1String("2")) {
        written = m_context.data().execute(
            SqlStatement(QStringLiteral("delete from t_sys_family where member_cd = :p1"),
                         {{QStringLiteral(":p1"), code}}));
    } else {
        // An unknown operation neither writes nor announces anything.
        return false;
    }
    if (!written)
        return written.failure();
    // Each path that fails returns earlier, so listeners hear of a write only after it has
    // succeeded.
    m_context.changes().membersWritten();
    return true;
}

Result<QString> FamilyStore::deleteBlocker(const QString &code) const
{
    const QVariantMap values{{QStringLiteral(":code"), code}};
    // Payouts are tested before incomes. The first table that names the member as its object ends
    // the loop with the refusal, and a failed query is passed up as it is.
    for (const QString &test : {QStringLiteral("select 1 from t_payout where payout_obj_cd = :code"),
                                QStringLiteral("select 1 from t_income where income_obj_cd = :code")}) {
        const Result<bool> used = m_context.data().IsExists(SqlStatement(test, values));
        if (!used)
            return used.failure();
        if (*used)
            return QStringLiteral("不能删除该成员，因为存在该成员的帐务数据，请先删除该成员下的帐务数据");
    }
    // Empty text means neither table refers to the code, so the delete may go ahead.
    return QString();
}

Result<bool> FamilyStore::nameTaken(const QString &name) const
{
    // Spaces are removed the same way setFamily removes them before storing, so a typed "A B"
    // matches a stored "AB".
    return m_context.data().IsExists(SqlStatement(
        QStringLiteral("select 1 from t_sys_family where member_name = :name"),
        {{QStringLiteral(":name"), TextRules::withoutSpaces(name)}}));
}

Result<QStringList> FamilyStore::sexNames() const
{
    QSqlQuery query = m_context.data().newQuery();
    // The list's text comes from the SQL catalogue under "sexList". Only the first column of each
    // row is read, in the order the query returns them.
    const Result<> ran =
        m_context.data().exeQuery(m_context.catalogue().getSqlStr(QStringLiteral("sexList")), query);
    if (!ran)
        return ran.failure();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

Result<QString> FamilyStore::sexCode(const QString &sexName) const
{
    // Looks up the dictionary entry of type "XB" by its name without spaces. The second argument
    // is the value returned when no row matches.
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_cd from t_sys_item where item_name = :name"
                                    " and item_type_cd = 'XB'"),
                     {{QStringLiteral(":name"), TextRules::withoutSpaces(sexName)}}),
        QStringLiteral("XB_00"));
}

SqlStatement FamilyStore::displayStatement(const QString &nameContains) const
{
    SqlStatement statement = m_context.catalogue().getSqlStr(QStringLiteral("familyDisplay"));
    const QString name = TextRules::withoutSpaces(nameContains);
    // This is appended with a leading "and", so the catalogue text must already end inside a where
    // clause. The escape clause makes the backslash the escape character for the pattern
    // LikePattern builds.
    if (!name.isEmpty())
        statement.append(QStringLiteral(" and a.member_name like :name escape '\\'"),
                         {{QStringLiteral(":name"), LikePattern::containing(name)}});
    // Ordering is appended last, after any filter, so it closes the statement.
    statement.append(QStringLiteral(" order by a.member_cd"));
    return statement;
}
