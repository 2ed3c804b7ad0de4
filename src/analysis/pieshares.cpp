/*
 * Builds a pie's slices from parallel name and amount lists. It keeps only rows with a finite
 * amount above 0 and sorts them largest first, with a stable sort. It then walks them in that
 * order, naming a slice while fewer than nine are named and the row holds at least 3% of the
 * total. All other rows collect into one trailing "其他" slice that counts how many rows it stands
 * for.
 */
#include "analysis/pieshares.h"

#include <algorithm>
#include <cmath>
#include <numeric>

QList<PieShares::Slice> PieShares::of(const QStringList &names, const QList<double> &amounts,
                                      const QString &otherName)
{
    QList<int> rows;
    double total = 0;
    for (int i = 0; i < names.size() && i < amounts.size(); ++i) {
        if (std::isfinite(amounts[i]) && amounts[i] > 0) {
            rows << i;
            total += amounts[i];
        }
    }
    // Equal amounts keep the table's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&amounts](int a, int b) { return amounts[a] > amounts[b]; });

    QList<Slice> slices;
    QList<int> others;
    for (const int row : rows) {
        // The share is of the positive rows only. Since rows run largest first, once one falls
        // below leastShare every later one does too.
        const double share = amounts[row] / total;
        if (slices.size() < mostNamedSlices && share >= leastShare && names[row] != otherName)
            slices << Slice{names[row], amounts[row], share, 1};
        else
            others << row;
    }
    // A lone leftover keeps its own name, e.g. a tenth row of 2% stays named with rows 1, instead
    // of a "其他" that hides one name.
    if (others.size() == 1) {
        const int row = others.first();
        slices << Slice{names[row], amounts[row], amounts[row] / total, 1};
    } else if (!others.isEmpty()) {
        const double amount = std::accumulate(others.cbegin(), others.cend(), 0.0,
                                              [&amounts](double sum, int row) {
                                                  return sum + amounts[row];
                                              });
        slices << Slice{otherName, amount, amount / total, int(others.size())};
    }
    return slices;
}
