#pragma once

#include <QDate>
#include <QString>

class TestHome;

// Rows written straight into a test ledger for the warning tests.
namespace WarningFixture {

// An entry of the logged-in account (ZH_001) unless another account is given.
void book(TestHome &home, const QString &categoryCode, const QDate &date, double amount,
          const QString &account = QStringLiteral("ZH_001"));
// A rule as the wizard stores it: warned_flag 0, warn_again_flag '1'.
void addRule(TestHome &home, const QString &number, const QString &name,
             const QString &categoryCode, const QString &unit, double limit,
             const QString &wayFlag = QStringLiteral("1"),
             const QString &account = QStringLiteral("ZH_001"));

} // namespace WarningFixture
