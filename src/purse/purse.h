#pragma once

#include "purse/pursekind.h"

#include <QDate>
#include <QString>

class QSqlQuery;

// One purse of a ledger account, as stored.
struct Purse
{
    QString code; // "ZJ3"; empty for a purse not yet added
    QString accountCode;
    QString name;
    PurseKind kind = PurseKind::Cash;
    QString cardTail; // last digits of a card's number; empty when not given
    double openingAmount = 0; // negative: a credit card owed when the book starts
    QDate openingDate;
    bool enabled = true;
    int sortOrder = 0; // 0: after the account's other purses on add, as it was on edit

    // The stored columns, of the table alias when given, in the order fromQuery reads them
    // from the start of a row.
    static QString columns(const QString &alias = QString());
    static Purse fromQuery(const QSqlQuery &query);
    // The order the user set, then the order of adding ("ZJ2" before "ZJ10").
    static QString listOrder(const QString &alias = QString());
};
