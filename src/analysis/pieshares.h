#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The slices a pie of an analysis window draws from its table's rows: the large rows each a
// slice of their own, the small ones (and those beyond the ninth) one slice "其他", so
// that every slice is wide enough to be seen and named. The table itself keeps every row.
namespace PieShares {

struct Slice
{
    QString name;
    double amount = 0;
    double share = 0; // of the pie, 0 to 1
    int rows = 1;     // rows of the table the slice stands for
};

// At most this many slices have a name of their own; a slice below the least share joins
// "其他".
inline constexpr int mostNamedSlices = 9;
inline constexpr double leastShare = 0.03;

// Rows with an amount above 0, largest first, "其他" (otherName) last. A row that bears the
// name otherName itself is counted in "其他". A "其他" of a single row keeps that row's name.
QList<Slice> of(const QStringList &names, const QList<double> &amounts, const QString &otherName);

} // namespace PieShares
