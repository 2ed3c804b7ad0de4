#pragma once

#include <QVariant>

// What a spreadsheet cell holds. A model hands the export each cell under ExportValue::role:
// an amount as a double, a day as a QDate, a moment as a QDateTime, anything else as text.
// A model that gives nothing under the role is exported as the texts its grid shows.
namespace ExportValue {

inline constexpr int role = Qt::UserRole + 0x100;
// True on the cells of a row that totals the rows above it (a "合计" row).
inline constexpr int totalRowRole = Qt::UserRole + 0x101;

enum class Kind {
    Text,
    Amount,   // stored as a number
    Date,     // stored as "yyyy-MM-dd"
    DateTime, // stored as "yyyy-MM-dd HH:mm:ss" (a day alone reads as that day)
};

// The stored value as the cell of that kind: an empty value gives empty text, and a value
// that is not of its kind (a date text that names no day) is kept as its text.
QVariant of(Kind kind, const QVariant &stored);

} // namespace ExportValue
