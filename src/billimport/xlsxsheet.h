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

// What reading a workbook may cost. The largest bill a household imports, 50,000 rows of up
// to twenty columns, stays well within each (a WeChat Pay workbook of 50,000 rows unpacks to
// some 30 MB and shows some 10 million characters); a workbook that reaches one is damaged or
// made to exhaust memory and time, and is refused as soon as the limit is seen, before the
// work behind it is done.
struct Limits
{
    // Bytes of all the parts read, once unpacked. A bill packs a few times smaller, never a
    // thousand times: a part may unpack to inflationRatio times its packed size, or to
    // smallPart whatever its ratio (small parts pack oddly and cost nothing).
    qint64 unpackedTotal = 128 * 1024 * 1024;
    qint64 inflationRatio = 100;
    qint64 smallPart = 1024 * 1024;
    // Bytes of one part that describes the workbook (its links, its sheets, its styles).
    qint64 describingPart = 4 * 1024 * 1024;
    // Characters of one text, as a cell holds at most in Excel.
    qint64 textLength = 32767;
    // Characters of the shared texts together, and of all the cells together: one shared
    // text shown in many cells counts in each.
    qint64 textTotal = 32 * 1024 * 1024;
    // Rows times the widest row, the rectangle a bill is read from; and the rows and cells
    // the sheet lists, empty ones too, which hold nothing but take time to read.
    qint64 cells = 1'000'000;
};

Result<QList<QStringList>> read(const QByteArray &bytes, const Limits &limits = {});

} // namespace XlsxSheet
