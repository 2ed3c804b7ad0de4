#pragma once

#include <QString>

// How the analysis tables and charts show their sums.
namespace AnalysisAmounts {
// A total as the ledger shows an amount, without the noise that adding and subtracting
// binary fractions leaves behind (0.1 + 0.2 reads 0.3, 21248.07 - 20788.1 reads 459.97):
// to the millionth at most.
QString totalText(double total);
// An average per day, to the fen (two decimals).
QString averageText(double average);
// A sum of money as the charts name it: grouped digits and two decimals ("22,935.20").
QString moneyText(double amount);
// A share of a whole (0 to 1) as a percentage with one decimal ("66.3%").
QString shareText(double share);
} // namespace AnalysisAmounts
