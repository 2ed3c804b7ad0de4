/*
 * Builds pick lists from the catalogue statements "itemList" and "familyList" and records picks.
 * names picks one statement, binds its placeholders and returns column 0 of each row. members runs
 * the member list and pairs its columns. SetItemHit writes one t_item_hit row stamped with
 * AppClock::now(). getItemCD maps picked names back to a category code.
 */
#include "data/picklist.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/textrules.h"

Result<QStringList> PickList::names(const AppContext &context, const QString &type,
                                    const QString &dialogCode, const QString &statement,
                                    const QString &parentCode, const QString &accountName)
{
    SqlStatement chosen;
    if (!statement.trimmed().isEmpty()) {
        chosen = SqlStatement(statement);
    } else if (type == QLatin1String("ZC") || type == QLatin1String("SR")) {
        chosen = context.catalogue().getSqlStr(QStringLiteral("itemList"));
        chosen.values.insert(QStringLiteral(":p3"), type);
        chosen.values.insert(QStringLiteral(":p4"), parentCode);
    } else if (type == QLatin1String("CY")) {
        chosen = context.catalogue().getSqlStr(QStringLiteral("familyList"));
    }
    // Binding only when the text names :p1 lets a caller's own statement without placeholders run
    // unbound; when it does, :p2 is bound as well.
    if (chosen.text.contains(QLatin1String(":p1"))) {
        chosen.values.insert(QStringLiteral(":p1"), dialogCode);
        chosen.values.insert(QStringLiteral(":p2"), accountName);
    }

    QStringList result;
    // An unknown type with no statement leaves chosen default-built; if that counts as empty, an
    // empty list comes back with no query run.
    if (chosen.isEmpty())
        return result;
    QSqlQuery query = context.data().newQuery();
    if (const Result<> ran = context.data().exeQuery(chosen, query); !ran)
        return ran.failure();
    while (query.next())
        result << query.value(0).toString();
    return result;
}

Result<QList<QPair<QString, QString>>> PickList::members(const AppContext &context,
                                                        const QString &dialogCode,
                                                        const QString &accountName)
{
    SqlStatement statement = context.catalogue().getSqlStr(QStringLiteral("familyList"));
    statement.values.insert(QStringLiteral(":p1"), dialogCode);
    statement.values.insert(QStringLiteral(":p2"), accountName);
    QSqlQuery query = context.data().newQuery();
    if (const Result<> ran = context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QList<QPair<QString, QString>> result;
    while (query.next())
        result.append({query.value(1).toString(), query.value(0).toString()});
    return result;
}

Result<> PickList::SetItemHit(AppContext &context, const QString &dialogCode, const QString &itemCode)
{
    return context.data().execute(
        itemHitStatement(dialogCode, itemCode, context.session().accountName, AppClock::now()));
}

SqlStatement PickList::itemHitStatement(const QString &dialogCode, const QString &itemCode,
                                        const QString &accountName, const QDateTime &moment)
{
    // Spaces are stripped from the codes and the account name, and the moment is bound as
    // "yyyy-MM-dd HH:mm:ss" text, the same shape the column's datetime default writes.
    return SqlStatement(
        QStringLiteral("insert into t_item_hit (module_cd,item_cd,account_cd,hit_date)"
                       " values (:p1,:p2,:p3,:moment)"),
        {{QStringLiteral(":p1"), TextRules::withoutSpaces(dialogCode)},
         {QStringLiteral(":p2"), TextRules::withoutSpaces(itemCode)},
         {QStringLiteral(":p3"), TextRules::withoutSpaces(accountName)},
         {QStringLiteral(":moment"), moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

Result<QString> PickList::getItemCD(const AppContext &context, const QString &topName,
                                    const QString &subName)
{
    if (topName == allEntries())
        return QString();
    // A sub-name of 全部 means only a top level was picked, so the top-level name is looked up
    // instead.
    const QString name = subName != allEntries() ? subName : topName;
    return context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_cd from t_sys_item where item_name = :name"),
                     {{QStringLiteral(":name"), name}}),
        QString());
}
