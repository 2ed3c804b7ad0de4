#pragma once

#include "data/result.h"

#include <QStringList>

class XlsxContainer;

// The texts a workbook keeps once and its cells refer to by number.
namespace XlsxSharedStrings {

// A workbook without the part has none. Refused when a text is longer than a cell holds,
// or the texts are more, or longer together, than the limits allow.
Result<QStringList> read(XlsxContainer &container, const QString &part);

} // namespace XlsxSharedStrings
