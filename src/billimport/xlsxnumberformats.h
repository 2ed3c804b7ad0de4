#pragma once

#include "data/result.h"

#include <QList>
#include <QString>

class XlsxContainer;

// How a workbook's cell styles show numbers, and a number as its style shows it: in the
// General format as Excel shows it (15 significant digits); styled as a date or a time,
// "yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd" when neither the style nor the value holds a time of
// day, or "HH:mm:ss" for a time without a date.
class XlsxNumberFormats
{
public:
    // From the styles part; a workbook without one shows every number in the General format.
    static Result<XlsxNumberFormats> read(XlsxContainer &container, const QString &part, bool dates1904);

    QString text(double value, int style) const;

private:
    struct Kind
    {
        bool date = false;
        bool time = false;

        bool isPlain() const { return !date && !time; }
    };

    static Kind builtInKind(int id);
    static Kind kindOfCode(const QString &code);
    QString dateText(double serial, Kind kind) const;

    QList<Kind> m_kinds; // by style index
    bool m_dates1904 = false;
};
