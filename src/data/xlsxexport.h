#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Writes a table as the first worksheet of a new .xlsx workbook: the header row bold,
// centred, bordered and frozen; every data cell bordered; the columns as wide as their
// longest text. Cells keep their kind, so that a spreadsheet sums, sorts and filters them:
// a double is a number shown "#,##0.00" (an amount), a whole number a number, a QDate a date
// shown "yyyy-mm-dd", a QDateTime one shown "yyyy-mm-dd hh:mm:ss", anything else text.
namespace XlsxExport {

struct Table
{
    QStringList headers;
    QList<QVariantList> rows;
};

// The workbook is built beside the target under a temporary name and renamed into place
// only when complete, so a failed save leaves neither a partial workbook nor a stray file.
// On failure *error (when given) says why.
bool writeWorkbook(const QString &file, const Table &table, QString *error = nullptr);

// The number format of amounts and the date formats, as the spreadsheet spells them.
inline constexpr char amountFormat[] = "#,##0.00";
inline constexpr char dateFormat[] = "yyyy-mm-dd";
inline constexpr char dateTimeFormat[] = "yyyy-mm-dd hh:mm:ss";

// Column width, in the spreadsheet's character units, that shows text whole (a wide
// character such as a Chinese one takes two units).
double columnWidth(const QString &text);

} // namespace XlsxExport
