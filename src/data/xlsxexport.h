#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes a table as the first worksheet of a new .xlsx workbook: the header row bold,
// centred, bordered and frozen; every data cell written as text with a border; the columns
// as wide as their longest text.
namespace XlsxExport {

// The workbook is built beside the target under a temporary name and renamed into place
// only when complete, so a failed save leaves neither a partial workbook nor a stray file.
// On failure *error (when given) says why.
bool writeWorkbook(const QString &file, const QStringList &headers,
                   const QList<QStringList> &rows, QString *error = nullptr);

// Column width, in the spreadsheet's character units, that shows text whole (a wide
// character such as a Chinese one takes two units).
double columnWidth(const QString &text);

} // namespace XlsxExport
