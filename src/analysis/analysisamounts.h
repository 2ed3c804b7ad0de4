#pragma once

#include <QString>

// How the analysis tables and charts show their sums.
namespace AnalysisAmounts {
// Totals and averages per day read like every other amount (Amounts::money): to the fen,
// grouped, so the noise that adding binary fractions leaves behind never shows
// (0.1 + 0.2 reads 0.30, 21248.07 - 20788.1 reads 459.97).
QString totalText(double total);
QString averageText(double average);
// A share of a whole (0 to 1) as a percentage with one decimal ("66.3%").
QString shareText(double share);
} // namespace AnalysisAmounts
