/*
 * Turns workbook bytes into the rows of its first worksheet through one container shared by every
 * step. The package first locates the parts, then the shared texts and number formats are read,
 * because the sheet's cells need both to give their text. The sheet itself is read last. The first
 * failure ends the read and is returned as it is.
 */
#include "billimport/xlsxsheet.h"

#include "billimport/xlsxcells.h"
#include "billimport/xlsxcontainer.h"
#include "billimport/xlsxnumberformats.h"
#include "billimport/xlsxpackage.h"
#include "billimport/xlsxsharedstrings.h"

Result<QList<QStringList>> XlsxSheet::read(const QByteArray &bytes, const Limits &limits)
{
    XlsxContainer container(bytes, limits); // counts what its parts unpack to
    if (const Result<> opened = container.open(); !opened)
        return opened.failure();
    const Result<XlsxPackage> package = XlsxPackage::read(container);
    if (!package)
        return package.failure();
    const Result<QStringList> sharedStrings = XlsxSharedStrings::read(container, package->sharedStrings);
    if (!sharedStrings)
        return sharedStrings.failure();
    const Result<XlsxNumberFormats> formats =
        XlsxNumberFormats::read(container, package->styles, package->dates1904);
    if (!formats)
        return formats.failure();
    const Result<QByteArray> sheet = container.read(package->firstSheet, limits.unpackedTotal);
    if (!sheet)
        return sheet.failure();
    return XlsxCells::read(package->firstSheet, *sheet, *sharedStrings, *formats, limits);
}
