#pragma once

#include <QString>

// How the analysis tables show their sums.
namespace AnalysisAmounts {
// A total as the ledger shows an amount, without the noise that adding and subtracting
// binary fractions leaves behind (0.1 + 0.2 reads 0.3, 21248.07 - 20788.1 reads 459.97):
// to the millionth at most.
QString totalText(double total);
// An average per day, to the fen (two decimals).
QString averageText(double average);
} // namespace AnalysisAmounts
