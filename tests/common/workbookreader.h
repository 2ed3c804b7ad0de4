#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The first worksheet of an .xlsx file as the tests look at it: each cell by reference
// ("B2") with its kind, its value and the number format it is shown with.
struct WorkbookSheet
{
    struct Cell
    {
        enum class Kind { Blank, Text, Number };
        Kind kind = Kind::Blank;
        QString text;     // a text cell's text
        double number = 0; // a number cell's value (days since 1899-12-30 for a date)
        int style = 0;    // index into cellFormats
    };

    QHash<QString, Cell> cells;
    QString xml;    // xl/worksheets/sheet1.xml
    QString styles; // xl/styles.xml

    // An empty sheet when the file is no readable workbook.
    static WorkbookSheet read(const QString &path);

    // The text of a text cell; empty for any other.
    QString text(const QString &ref) const;
    // The cell formats (xf) of the workbook, in order.
    QStringList cellFormats() const;
    // The number format a cell is shown with ("General", "#,##0.00", "yyyy-mm-dd" …).
    QString numberFormat(const QString &ref) const;
    // The references of a column's cells from the given row down, as far as cells go.
    QStringList column(const QString &letter, int fromRow) const;
};
