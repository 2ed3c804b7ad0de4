#pragma once

#include <QStringList>

class QDate;
class QSqlDatabase;

// The ledger's tables, indexes and seed rows. Runs inside the caller's transaction.
namespace Schema {
bool create(QSqlDatabase &db);
bool seed(QSqlDatabase &db, const QString &firstAccountPasswordHash);
// Brings an older ledger file up to the current schema version and gives it the indexes
// added since it was made.
bool upgrade(QSqlDatabase &db);
// Version 2: what bill imports remember (imported order numbers, rules, last choices, bank
// column mappings).
QStringList billImportTables();
// What an imported transaction keeps beyond its order number, so a refund in a later bill
// finds its purchase: the columns version 3 added.
QStringList billImportRefundColumns();
// Version 4: purses (cash, cards, payment apps), transfers between them, and the purse of
// each entry.
QStringList purseTables();
// One purse "现金" with opening 0 for every account, as new and upgraded ledgers start.
bool addCashPurses(QSqlDatabase &db, const QDate &openingDate);
// What ties purses to the rest: a task's purse, an imported transfer, the purse chosen for
// a bill's payment text or a bank statement.
QStringList purseLinks();
} // namespace Schema
