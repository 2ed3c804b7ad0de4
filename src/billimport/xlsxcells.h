#pragma once

#include "billimport/xlsxsheet.h"
#include "data/result.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class XlsxNumberFormats;

// The cells of a worksheet part as the rows XlsxSheet::read gives, within the limits: the
// rectangle of rows times the widest row, the rows and cells listed, the length of each text
// and of all of them together.
namespace XlsxCells {

Result<QList<QStringList>> read(const QString &part, const QByteArray &xml,
                                const QStringList &sharedStrings, const XlsxNumberFormats &formats,
                                const XlsxSheet::Limits &limits);

} // namespace XlsxCells
