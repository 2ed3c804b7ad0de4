/*
 * Reads the first worksheet of an .xlsx workbook for the tests. unzip pulls every member out of
 * the zip by walking its central directory, and read parses the sheet, the styles and the shared
 * strings with regular expressions into the cell map. A text cell's shared-string index is
 * resolved at read time. numberFormat goes from a cell's style index to its xf entry in
 * cellFormats, then to a numFmtId, then to a built-in or custom format code. column walks down one
 * column until a reference has no cell.
 */
#include "common/workbookreader.h"

#include <QFile>
#include <QRegularExpression>

#include <zlib.h>

namespace {

// The members of a .xlsx (a zip file) by name, read through its central directory.
QHash<QString, QByteArray> unzip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = file.readAll();
    const auto u16 = [&zip](qsizetype at) {
        return quint16(quint8(zip[at]) | quint8(zip[at + 1]) << 8);
    };
    const auto u32 = [&zip](qsizetype at) {
        return quint32(quint8(zip[at])) | quint32(quint8(zip[at + 1])) << 8
               | quint32(quint8(zip[at + 2])) << 16 | quint32(quint8(zip[at + 3])) << 24;
    };
    // The end-of-central-directory record is searched from the back, since a trailing comment may
    // follow it; without one the file yields no members.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    QHash<QString, QByteArray> members;
    // Offset 16 of that record holds where the central directory starts, and offset 10 holds how
    // many entries it has.
    qsizetype entry = u32(end + 16);
    for (int i = 0; i < u16(end + 10); ++i) {
        const int method = u16(entry + 10);
        const quint32 packed = u32(entry + 20);
        const quint32 size = u32(entry + 24);
        const int nameLength = u16(entry + 28);
        const QString name = QString::fromUtf8(zip.mid(entry + 46, nameLength));
        const qsizetype local = u32(entry + 42);
        // Central fields sit at fixed offsets: method at 10, compressed size at 20, size at 24,
        // name length at 28, local header at 42, name at 46. The data follows the 30-byte local
        // header plus its own name and extra field, whose lengths can differ from the central
        // entry's.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        QByteArray content(qsizetype(size), '\0');
        // Method 0 is stored as is; any other is inflated as raw deflate (negative window bits, no
        // zlib header) straight into a buffer of the uncompressed size.
        if (method == 0) {
            content = zip.mid(data, size);
        } else {
            z_stream stream{};
            inflateInit2(&stream, -MAX_WBITS);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            stream.avail_in = packed;
            stream.next_out = reinterpret_cast<Bytef *>(content.data());
            stream.avail_out = size;
            inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
        }
        members.insert(name, content);
        // Step to the next central entry: 46 fixed bytes plus the name, extra field and comment
        // lengths.
        entry += 46 + nameLength + u16(entry + 30) + u16(entry + 32);
    }
    return members;
}

QString unescaped(QString text)
{
    // &amp; goes last, so that &amp;lt; becomes the text &lt; and not <.
    return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
}

} // namespace

WorkbookSheet WorkbookSheet::read(const QString &path)
{
    const QHash<QString, QByteArray> members = unzip(path);
    WorkbookSheet sheet;
    sheet.xml = QString::fromUtf8(members.value("xl/worksheets/sheet1.xml"));
    sheet.styles = QString::fromUtf8(members.value("xl/styles.xml"));
    QStringList shared;
    const QString strings = QString::fromUtf8(members.value("xl/sharedStrings.xml"));
    // Only the plain <si><t>…</t></si> form is matched; a string's place in the list is its
    // shared-string index.
    static const QRegularExpression si("<si><t(?: [^>]*)?>(.*?)</t></si>");
    for (auto it = si.globalMatch(strings); it.hasNext();)
        shared << unescaped(it.next().captured(1));
    static const QRegularExpression cellPattern(
        "<c r=\"([A-Z]+[0-9]+)\"(?: s=\"([0-9]+)\")?(?: t=\"([a-z]+)\")?(?:/>|>(?:<v>([^<]*)</v>)?</c>)");
    for (auto it = cellPattern.globalMatch(sheet.xml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        Cell cell;
        cell.style = match.captured(2).toInt();
        const QString value = match.captured(4);
        // With t="s" the value is a shared-string index, so <v>2</v> gives the third string; an
        // index past the list gives empty text.
        if (match.captured(3) == "s") {
            cell.kind = Cell::Kind::Text;
            cell.text = shared.value(value.toInt());
        } else if (!value.isEmpty()) {
            cell.kind = Cell::Kind::Number;
            cell.number = value.toDouble();
        }
        sheet.cells.insert(match.captured(1), cell);
    }
    return sheet;
}

QString WorkbookSheet::text(const QString &ref) const
{
    const Cell cell = cells.value(ref);
    return cell.kind == Cell::Kind::Text ? cell.text : QString();
}

QStringList WorkbookSheet::cellFormats() const
{
    const int start = styles.indexOf("<cellXfs");
    // Only xf elements inside cellXfs are taken, so cellStyleXfs entries do not shift the indexes
    // cells refer to.
    const QString block = styles.mid(start, styles.indexOf("</cellXfs>") - start);
    QStringList formats;
    static const QRegularExpression xf("<xf [^>]*?(?:/>|>.*?</xf>)");
    for (auto it = xf.globalMatch(block); it.hasNext();)
        formats << it.next().captured(0);
    return formats;
}

QString WorkbookSheet::numberFormat(const QString &ref) const
{
    static const QRegularExpression id("numFmtId=\"([0-9]+)\"");
    // A missing cell or xf gives numFmtId 0, which is General.
    const int number = id.match(cellFormats().value(cells.value(ref).style)).captured(1).toInt();
    // The formats every spreadsheet knows by number; the workbook spells out the others.
    static const QHash<int, QString> builtIn = {{0, "General"}, {1, "0"}, {2, "0.00"},
                                                {3, "#,##0"},   {4, "#,##0.00"}, {14, "m/d/yyyy"}};
    if (builtIn.contains(number))
        return builtIn.value(number);
    // Other ids are looked up among the workbook's own numFmt entries; an id with none gives an
    // empty string.
    const QRegularExpression custom(QString("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(number));
    return unescaped(custom.match(styles).captured(1));
}

QStringList WorkbookSheet::column(const QString &letter, int fromRow) const
{
    QStringList refs;
    // Stops at the first missing row, so a gap ends the column even when cells follow it.
    for (int row = fromRow; cells.contains(letter + QString::number(row)); ++row)
        refs << letter + QString::number(row);
    return refs;
}
