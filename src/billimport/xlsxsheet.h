#pragma once

#include "data/result.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The cells of the first worksheet of an .xlsx workbook as text, row by row: element i is sheet
// row i+1 (rows absent from the sheet are empty lists, so a row's index still tells its line),
// cells placed by their column letters (gaps are empty strings), trailing empty cells dropped;
// blank rows after the last filled one are dropped too.
//
// Numbers read as Excel shows them in the General format (15 significant digits); numbers
// styled as dates or times read "yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd" when neither the style
// nor the value holds a time of day, or "HH:mm:ss" for a time without a date. Booleans read
// TRUE / FALSE. A file that is no workbook, or is damaged, encrypted or too large, is refused
// with a message the user can act on.
namespace XlsxSheet {
Result<QList<QStringList>> read(const QByteArray &bytes);
}
