#include "billimport/xlsxcells.h"

#include "billimport/billimporttr.h"
#include "billimport/xlsxfailure.h"
#include "billimport/xlsxnumberformats.h"
#include "billimport/xlsxxml.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <optional>

using XlsxFailure::damaged;
using XlsxXml::attribute;

namespace {

// Excel's own limits.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct RawCell
{
    QString type;
    int style = 0;
    QString value;
};

Result<QString> cellText(const RawCell &cell, const QStringList &sharedStrings,
                         const XlsxNumberFormats &formats, int row)
{
    if (cell.value.isEmpty())
        return QString(); // a cell that holds only its formatting
    if (cell.type == QLatin1String("s")) {
        bool ok = false;
        const int index = cell.value.toInt(&ok);
        if (!ok || index < 0 || index >= sharedStrings.size())
            return damaged(BillImportTr::tr("工作表第 %1 行引用了不存在的共享文本。").arg(row + 1));
        return sharedStrings.at(index);
    }
    if (cell.type == QLatin1String("b"))
        return cell.value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (cell.type == QLatin1String("d")) {
        const QDateTime time = QDateTime::fromString(cell.value, Qt::ISODate);
        return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : cell.value;
    }
    if (!cell.type.isEmpty() && cell.type != QLatin1String("n"))
        return cell.value; // strings: inline, or the result of a formula; error codes
    bool ok = false;
    const double number = cell.value.toDouble(&ok);
    return ok ? formats.text(number, cell.style) : cell.value;
}

// Column letters to an index from 0: "A" is 0, "AB" is 27; -1 when there are none or too many.
int columnOf(const QString &reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        const char16_t letter = c.toUpper().unicode();
        if (letter < u'A' || letter > u'Z')
            break;
        column = column * 26 + (letter - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters > 0 && column <= kMaxColumns ? column - 1 : -1;
}

Failure tooManyCells(qint64 limit)
{
    return Failure{BillImportTr::tr("工作表太大，无法读取：超过 %1 个单元格。").arg(limit)};
}

// The rows being filled, within the limits: the rectangle of rows times the widest row (a few
// cells far apart would otherwise fill memory with the empty cells between them, and every
// row is padded to that width for reading), and the text of all cells, which a shared text
// counts in for every cell it is shown in.
class Grid
{
public:
    explicit Grid(const XlsxSheet::Limits &limits) : m_limits(limits) {}

    Result<> place(int row, int column, const QString &text)
    {
        // Blank cells are the gaps and the trailing cells that are left out anyway.
        if (text.isEmpty())
            return {};
        const qint64 rows = qMax<qint64>(m_rows.size(), row + 1);
        const qint64 width = qMax<qint64>(m_width, column + 1);
        if (rows * width > m_limits.cells)
            return tooManyCells(m_limits.cells);
        m_characters += text.size();
        if (m_characters > m_limits.textTotal)
            return XlsxFailure::tooLarge(BillImportTr::tr("工作表中的文本共超过 %1 个字符。").arg(m_limits.textTotal));
        m_width = width;
        if (row >= m_rows.size())
            m_rows.resize(row + 1);
        QStringList &cells = m_rows[row];
        if (column >= cells.size())
            cells.resize(column + 1);
        cells[column] = text;
        return {};
    }

    QList<QStringList> rows() const { return m_rows; }

private:
    const XlsxSheet::Limits &m_limits;
    QList<QStringList> m_rows;
    qint64 m_width = 0;
    qint64 m_characters = 0;
};

// The cell's type, style and value; none when its value is longer than any cell holds.
std::optional<RawCell> readCell(QXmlStreamReader &xml, qint64 maxLength)
{
    RawCell cell;
    cell.type = attribute(xml, u"t");
    cell.style = attribute(xml, u"s").toInt();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v")
            cell.value = xml.readElementText();
        else if (xml.name() == u"is")
            cell.value = XlsxXml::richText(xml);
        else
            xml.skipCurrentElement(); // a formula: its last result is in <v>
        if (cell.value.size() > maxLength)
            return std::nullopt;
    }
    return cell;
}

} // namespace

Result<QList<QStringList>> XlsxCells::read(const QString &part, const QByteArray &bytes,
                                           const QStringList &sharedStrings,
                                           const XlsxNumberFormats &formats,
                                           const XlsxSheet::Limits &limits)
{
    if (XlsxXml::holdsOverlongText(bytes, limits.textLength))
        return XlsxFailure::textTooLong(part, limits.textLength);
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd() && !XlsxXml::isStartOf(xml, u"sheetData"))
        xml.readNext();

    Grid grid(limits);
    // Rows and cells listed, empty ones too: they hold nothing, but take time to read.
    qint64 listed = 0;
    int row = -1;
    // Rows and cells may leave out where they are: each then follows the one before.
    while (xml.readNextStartElement()) {
        if (xml.name() != u"row") {
            xml.skipCurrentElement();
            continue;
        }
        if (++listed > limits.cells)
            return tooManyCells(limits.cells);
        const QString rowNumber = attribute(xml, u"r");
        row = rowNumber.isEmpty() ? row + 1 : rowNumber.toInt() - 1;
        if (row < 0 || row >= kMaxRows)
            return damaged(BillImportTr::tr("%1 中的行号“%2”无效。").arg(part, rowNumber));
        int column = -1;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            if (++listed > limits.cells)
                return tooManyCells(limits.cells);
            const QString reference = attribute(xml, u"r");
            column = reference.isEmpty() ? column + 1 : columnOf(reference);
            if (column < 0 || column >= kMaxColumns)
                return damaged(BillImportTr::tr("%1 中的单元格位置“%2”无效。").arg(part, reference));
            const std::optional<RawCell> cell = readCell(xml, limits.textLength);
            if (!cell)
                return XlsxFailure::textTooLong(part, limits.textLength);
            const Result<QString> text = cellText(*cell, sharedStrings, formats, row);
            if (!text)
                return text.failure();
            if (const Result<> placed = grid.place(row, column, *text); !placed)
                return placed.failure();
        }
    }
    if (xml.hasError())
        return XlsxXml::unreadable(part, xml);
    return grid.rows();
}
