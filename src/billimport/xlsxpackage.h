#pragma once

#include "data/result.h"

#include <QString>

class XlsxContainer;

// Where a workbook keeps what a bill is read from, found through the package's links as the
// format says, whatever its writer called the parts: the first worksheet in tab order (chart
// sheets have no cells), the shared texts, the styles, and the workbook's date system.
struct XlsxPackage
{
    QString firstSheet;
    QString sharedStrings = QStringLiteral("xl/sharedStrings.xml");
    QString styles = QStringLiteral("xl/styles.xml");
    bool dates1904 = false; // workbooks begun on old Macs count days from 1904-01-01

    static Result<XlsxPackage> read(XlsxContainer &container);
};
