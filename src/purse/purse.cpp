/*
 * Maps the purse table to the Purse struct. It gives the column list, the row reader that uses
 * those positions and the list order.
 */
#include "purse/purse.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

QString Purse::columns(const QString &alias)
{
    // Any change here must match the indexes in fromQuery; queries that add a column after this
    // list read it at index 9.
    static const QStringList names = {
        QStringLiteral("purse_cd"),     QStringLiteral("account_cd"),   QStringLiteral("purse_name"),
        QStringLiteral("purse_kind"),   QStringLiteral("card_tail"),    QStringLiteral("opening_amt"),
        QStringLiteral("opening_date"), QStringLiteral("enabled"),      QStringLiteral("sort_order"),
    };
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList qualified;
    for (const QString &name : names)
        qualified.append(prefix + name);
    return qualified.join(QStringLiteral(", "));
}

Purse Purse::fromQuery(const QSqlQuery &query)
{
    Purse purse;
    purse.code = query.value(0).toString();
    purse.accountCode = query.value(1).toString();
    purse.name = query.value(2).toString();
    // An unknown kind code falls back to Other instead of failing the read.
    purse.kind = PurseKinds::fromCode(query.value(3).toString()).value_or(PurseKind::Other);
    purse.cardTail = query.value(4).toString();
    purse.openingAmount = query.value(5).toDouble();
    purse.openingDate = QDate::fromString(query.value(6).toString(), Qt::ISODate);
    purse.enabled = query.value(7).toInt() != 0;
    purse.sortOrder = query.value(8).toInt();
    return purse;
}

QString Purse::listOrder(const QString &alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // substr from position 3 skips the two-letter prefix, so "ZJ10" sorts as 10, after "ZJ2",
    // which sorts as 2.
    return QStringLiteral(" order by %1sort_order, cast(substr(%1purse_cd, 3) as integer)").arg(prefix);
}
