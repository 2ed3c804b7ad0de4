#pragma once

#include "purse/purse.h"

#include <QDate>
#include <QString>

class TestHome;

// Purses and bookings of a test ledger, made through the stores under test's neighbours.
namespace PurseFixture {

// The cash purse every new ledger starts with.
inline QString cashCode() { return QStringLiteral("ZJ1"); }

// A purse of the logged-in account; fails the calling test when it cannot be added.
QString addPurse(TestHome &home, const QString &name, PurseKind kind, double opening = 0,
                 const QDate &openingDate = QDate(2026, 1, 1));
// A purse of another account, written straight into the ledger.
QString addForeignPurse(TestHome &home, const QString &name);

// Rows of a table, for "nothing was written".
int rows(TestHome &home, const QString &table);

} // namespace PurseFixture
