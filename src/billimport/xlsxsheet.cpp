#include "billimport/xlsxsheet.h"

#include "billimport/billimporttr.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>
#include <optional>
#include <utility>

namespace {

// No part of a bill comes near this; a larger claim comes from a damaged or hostile file,
// and believing it would exhaust memory.
constexpr quint32 kMaxPartSize = 256u * 1024 * 1024;
constexpr int kMaxPartSizeMegabytes = kMaxPartSize / (1024 * 1024);
// Excel's own limits.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

Failure notWorkbook()
{
    return Failure{BillImportTr::tr("不是有效的 Excel 工作簿（.xlsx）文件。")};
}

Failure damaged(const QString &why)
{
    return Failure{BillImportTr::tr("工作簿已损坏：%1").arg(why)};
}

// A workbook that would cost far more to read than any bill does.
Failure tooLarge(const QString &why)
{
    return Failure{BillImportTr::tr("工作簿的内容大得异常，不像是一份账单，无法读取：%1").arg(why)};
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    return bytes >= megabyte ? BillImportTr::tr("%1 MB")
        .arg(bytes / megabyte) : BillImportTr::tr("%1 KB").arg(bytes / 1024);
}

Failure zip64()
{
    return Failure{BillImportTr::tr("工作簿使用了不支持的 ZIP64 格式。请在 Excel 中打开后另存为 .xlsx 文件，再导入。")};
}

// ---- The ZIP container -------------------------------------------------------------------

constexpr quint32 kLocalHeaderSignature = 0x04034b50;
constexpr quint32 kDirectoryEntrySignature = 0x02014b50;
constexpr quint32 kEndRecordSignature = 0x06054b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kDirectoryEntrySize = 46;
constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kZip64LocatorSize = 20;
constexpr qint64 kMaxCommentSize = 0xFFFF;
constexpr quint16 kFlagEncrypted = 0x0001;
constexpr quint16 kFlagStrongEncryption = 0x0040;
constexpr quint16 kMethodStored = 0;
constexpr quint16 kMethodDeflated = 8;
constexpr quint32 kZip64Marker = 0xFFFFFFFF;

// Little-endian fields of the file. Every read is checked against the end, so an offset taken
// from the file can never reach past it; a field out of range reads as zero.
class Bytes
{
public:
    explicit Bytes(const QByteArray &data) : m_data(data) {}

    qint64 size() const { return m_data.size(); }
    bool holds(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
    }
    const char *at(qint64 offset) const { return m_data.constData() + offset; }
    quint16 u16(qint64 offset) const
    {
        if (!holds(offset, 2))
            return 0;
        return quint16(byte(offset) | byte(offset + 1) << 8);
    }
    quint32 u32(qint64 offset) const
    {
        if (!holds(offset, 4))
            return 0;
        return quint32(u16(offset)) | quint32(u16(offset + 2)) << 16;
    }

private:
    quint32 byte(qint64 offset) const { return quint8(m_data.at(offset)); }

    QByteArray m_data;
};

struct ZipEntry
{
    QString name;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    quint32 localHeader = 0;
};

// The end record sits last, followed only by a comment of at most 64 KB.
qint64 endRecordOffset(const Bytes &zip)
{
    const qint64 last = zip.size() - kEndRecordSize;
    const qint64 first = qMax<qint64>(0, last - kMaxCommentSize);
    for (qint64 offset = last; offset >= first; --offset) {
        if (zip.u32(offset) == kEndRecordSignature
            && zip.holds(offset + kEndRecordSize, zip.u16(offset + 20)))
            return offset;
    }
    return -1;
}

Result<QByteArray> inflated(const char *data, quint32 length, quint32 size, const QString &name)
{
    // One spare byte tells a stream longer than its header claims from one that fits exactly.
    QByteArray content(qsizetype(size) + 1, Qt::Uninitialized);
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return damaged(BillImportTr::tr("%1 无法解压。").arg(name));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = length;
    stream.next_out = reinterpret_cast<Bytef *>(content.data());
    stream.avail_out = uInt(content.size());
    const int status = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    const bool outputFull = stream.avail_out == 0;
    inflateEnd(&stream);

    if (status == Z_STREAM_END && produced == size) {
        content.truncate(size);
        return content;
    }
    if (status == Z_STREAM_END || (status == Z_BUF_ERROR && outputFull))
        return damaged(BillImportTr::tr("%1 解压后的大小与记录不符。").arg(name));
    return damaged(BillImportTr::tr("%1 无法解压。").arg(name));
}

class ZipArchive
{
public:
    static Result<ZipArchive> open(const QByteArray &bytes, const XlsxSheet::Limits &limits);

    const XlsxSheet::Limits &limits() const { return m_limits; }
    // Part names ignore case, as the package format says.
    bool contains(const QString &name) const { return m_entries.contains(name.toLower()); }
    // The part unpacked, refused before unpacking when it would pass sizeLimit, its ratio or
    // what is left of the total.
    Result<QByteArray> read(const QString &name, qint64 sizeLimit);

private:
    ZipArchive(const QByteArray &bytes, const XlsxSheet::Limits &limits)
        : m_zip(bytes), m_limits(limits)
    {
    }
    Result<void> readDirectory(qint64 endRecord);

    Bytes m_zip;
    XlsxSheet::Limits m_limits;
    qint64 m_unpacked = 0; // by the parts read so far
    QHash<QString, ZipEntry> m_entries; // by lower-case name
};

Result<ZipArchive> ZipArchive::open(const QByteArray &bytes, const XlsxSheet::Limits &limits)
{
    // An .xls file, or an .xlsx that Excel encrypted with a password: both are OLE compound files.
    if (bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return Failure{BillImportTr::tr("这是旧版 Excel（.xls）文件，或设有密码的工作簿。"
                          "请在 Excel 中另存为不加密的 .xlsx 文件，再导入。")};
    ZipArchive archive(bytes, limits);
    const qint64 endRecord = endRecordOffset(archive.m_zip);
    if (endRecord < 0) {
        // The start of a ZIP file without its end: a download or copy that stopped half way.
        if (bytes.startsWith(QByteArray("PK\x03\x04", 4)))
            return damaged(BillImportTr::tr("文件不完整，可能没有下载或复制完整。"));
        return notWorkbook();
    }
    const Result<void> directory = archive.readDirectory(endRecord);
    if (!directory)
        return directory.failure();
    return archive;
}

Result<void> ZipArchive::readDirectory(qint64 endRecord)
{
    if (endRecord >= kZip64LocatorSize
        && m_zip.u32(endRecord - kZip64LocatorSize) == kZip64LocatorSignature)
        return zip64();
    const quint16 disk = m_zip.u16(endRecord + 4);
    const quint16 directoryDisk = m_zip.u16(endRecord + 6);
    const quint16 entriesOnDisk = m_zip.u16(endRecord + 8);
    const quint16 entries = m_zip.u16(endRecord + 10);
    const quint32 directorySize = m_zip.u32(endRecord + 12);
    const quint32 directoryOffset = m_zip.u32(endRecord + 16);
    if (entries == 0xFFFF || directorySize == kZip64Marker || directoryOffset == kZip64Marker)
        return zip64();
    // A workbook is never split over several files.
    if (disk != 0 || directoryDisk != 0 || entriesOnDisk != entries)
        return notWorkbook();
    if (!m_zip.holds(directoryOffset, directorySize)
        || qint64(directoryOffset) + directorySize > endRecord)
        return damaged(BillImportTr::tr("文件目录不完整。"));

    qint64 offset = directoryOffset;
    for (int i = 0; i < entries; ++i) {
        if (!m_zip.holds(offset, kDirectoryEntrySize) || m_zip.u32(offset) != kDirectoryEntrySignature)
            return damaged(BillImportTr::tr("文件目录不完整。"));
        const quint16 nameLength = m_zip.u16(offset + 28);
        const qint64 recordLength = kDirectoryEntrySize + nameLength + m_zip.u16(offset + 30)
                                    + m_zip.u16(offset + 32);
        if (!m_zip.holds(offset, recordLength))
            return damaged(BillImportTr::tr("文件目录不完整。"));
        ZipEntry entry;
        entry.name = QString::fromUtf8(m_zip.at(offset + kDirectoryEntrySize), nameLength);
        entry.flags = m_zip.u16(offset + 8);
        entry.method = m_zip.u16(offset + 10);
        entry.crc = m_zip.u32(offset + 16);
        entry.compressedSize = m_zip.u32(offset + 20);
        entry.size = m_zip.u32(offset + 24);
        entry.localHeader = m_zip.u32(offset + 42);
        const QString key = entry.name.toLower();
        if (!m_entries.contains(key))
            m_entries.insert(key, entry);
        offset += recordLength;
    }
    return {};
}

Result<QByteArray> ZipArchive::read(const QString &name, qint64 sizeLimit)
{
    const auto found = m_entries.constFind(name.toLower());
    if (found == m_entries.cend())
        return damaged(BillImportTr::tr("缺少 %1。").arg(name));
    const ZipEntry &entry = *found;
    if (entry.flags & (kFlagEncrypted | kFlagStrongEncryption))
        return Failure{BillImportTr::tr("工作簿中的 %1 已加密，无法读取。请在 Excel 中取消密码后再导入。").arg(name)};
    if (entry.size == kZip64Marker || entry.compressedSize == kZip64Marker
        || entry.localHeader == kZip64Marker)
        return zip64();
    if (entry.size > kMaxPartSize)
        return Failure{BillImportTr::tr("工作簿中的 %1 超过 %2 MB，无法读取。")
            .arg(name).arg(kMaxPartSizeMegabytes)};
    // The sizes the directory claims bound the unpacking below, so they are judged first.
    if (entry.size > sizeLimit)
        return tooLarge(BillImportTr::tr("%1 解压后超过 %2。").arg(name, sizeText(sizeLimit)));
    if (entry.size > m_limits.smallPart
        && entry.size > qint64(entry.compressedSize) * m_limits.inflationRatio)
        return tooLarge(BillImportTr::tr("%1 解压后超过压缩时的 %2 倍。")
            .arg(name).arg(m_limits.inflationRatio));
    if (entry.size > m_limits.unpackedTotal - m_unpacked)
        return tooLarge(BillImportTr::tr("解压后超过 %1。").arg(sizeText(m_limits.unpackedTotal)));
    m_unpacked += entry.size;

    // Sizes come from the directory: a local header may leave them to a trailing descriptor.
    const qint64 header = entry.localHeader;
    if (!m_zip.holds(header, kLocalHeaderSize) || m_zip.u32(header) != kLocalHeaderSignature)
        return damaged(BillImportTr::tr("%1 的数据不完整。").arg(name));
    const qint64 data = header + kLocalHeaderSize + m_zip.u16(header + 26) + m_zip.u16(header + 28);
    if (!m_zip.holds(data, entry.compressedSize))
        return damaged(BillImportTr::tr("%1 的数据不完整。").arg(name));

    QByteArray content;
    if (entry.method == kMethodStored) {
        if (entry.compressedSize != entry.size)
            return damaged(BillImportTr::tr("%1 解压后的大小与记录不符。").arg(name));
        content = QByteArray(m_zip.at(data), entry.size);
    } else if (entry.method == kMethodDeflated) {
        const Result<QByteArray> expanded = inflated(m_zip.at(data), entry.compressedSize, entry.size, name);
        if (!expanded)
            return expanded.failure();
        content = *expanded;
    } else {
        return Failure{BillImportTr::tr("工作簿中的 %1 使用了不支持的压缩方式。").arg(name)};
    }
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(content.constData()),
                            uInt(content.size()));
    if (crc != entry.crc)
        return damaged(BillImportTr::tr("%1 的校验值不符。").arg(name));
    return content;
}

// ---- The package's parts -------------------------------------------------------------------

// Elements and attributes are matched by local name alone: the transitional and the strict
// flavour of the format name the same things in different namespaces.
QString attribute(const QXmlStreamReader &xml, QStringView localName)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

bool isStartOf(const QXmlStreamReader &xml, QStringView localName)
{
    return xml.isStartElement() && xml.name() == localName;
}

Failure unreadable(const QString &part, const QXmlStreamReader &xml)
{
    return damaged(BillImportTr::tr("%1 第 %2 行无法解析。").arg(part).arg(xml.lineNumber()));
}

// Targets resolve like links on a web page: against the folder of the part that names them,
// or from the package root when they start with a slash.
QString resolvedTarget(const QString &sourcePart, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const QString folder = sourcePart.left(sourcePart.lastIndexOf(QLatin1Char('/')) + 1);
    return QDir::cleanPath(folder + target);
}

QString relationshipsPartOf(const QString &part)
{
    const int slash = int(part.lastIndexOf(QLatin1Char('/')));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1)
           + QStringLiteral(".rels");
}

struct Relationship
{
    QString type;
    QString target;
};
using Relationships = QHash<QString, Relationship>; // by id

// What the part links to; a part without links has none.
Result<Relationships> readRelationships(ZipArchive &zip, const QString &part)
{
    const QString relationshipsPart = relationshipsPartOf(part);
    if (!zip.contains(relationshipsPart))
        return Relationships();
    const Result<QByteArray> bytes = zip.read(relationshipsPart, zip.limits().describingPart);
    if (!bytes)
        return bytes.failure();
    Relationships relationships;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!isStartOf(xml, u"Relationship")
            || attribute(xml, u"TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) == 0)
            continue;
        relationships.insert(attribute(xml, u"Id"),
                             {attribute(xml, u"Type"), resolvedTarget(part, attribute(xml, u"Target"))});
    }
    if (xml.hasError())
        return unreadable(relationshipsPart, xml);
    return relationships;
}

bool isOfType(const Relationship &relationship, QLatin1String type)
{
    return relationship.type.endsWith(QLatin1Char('/') + type);
}

struct Workbook
{
    QString firstSheet;
    QString sharedStrings = QStringLiteral("xl/sharedStrings.xml");
    QString styles = QStringLiteral("xl/styles.xml");
    bool dates1904 = false; // workbooks begun on old Macs count days from 1904-01-01
};

QString workbookPartOf(ZipArchive &zip)
{
    const Result<Relationships> package = readRelationships(zip, QString());
    if (package) {
        for (const Relationship &relationship : *package) {
            if (isOfType(relationship, QLatin1String("officeDocument")) && zip.contains(relationship.target))
                return relationship.target;
        }
    }
    return QStringLiteral("xl/workbook.xml");
}

// The ids of the sheets in the order the workbook shows their tabs, and its date system.
Result<QStringList> readSheetList(ZipArchive &zip, const QString &part, Workbook *workbook)
{
    const Result<QByteArray> bytes = zip.read(part, zip.limits().describingPart);
    if (!bytes)
        return bytes.failure();
    QStringList sheetIds;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStartOf(xml, u"workbookPr")) {
            const QString date1904 = attribute(xml, u"date1904");
            workbook->dates1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
        } else if (isStartOf(xml, u"sheet")) {
            sheetIds << attribute(xml, u"id");
        }
    }
    if (xml.hasError())
        return unreadable(part, xml);
    return sheetIds;
}

Result<Workbook> readWorkbook(ZipArchive &zip)
{
    // Most writers name the first sheet's part like this, and some write nothing that says so.
    const QString usualFirstSheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString part = workbookPartOf(zip);
    Workbook workbook;
    if (!zip.contains(part)) {
        if (!zip.contains(usualFirstSheet))
            return notWorkbook();
        workbook.firstSheet = usualFirstSheet;
        return workbook;
    }
    const Result<QStringList> sheetIds = readSheetList(zip, part, &workbook);
    if (!sheetIds)
        return sheetIds.failure();
    const Result<Relationships> relationships = readRelationships(zip, part);
    if (!relationships)
        return relationships.failure();

    // Chart sheets have no cells: the first sheet to read is the first worksheet.
    for (const QString &id : *sheetIds) {
        const Relationship sheet = relationships->value(id);
        if (isOfType(sheet, QLatin1String("worksheet"))) {
            workbook.firstSheet = sheet.target;
            break;
        }
    }
    if (workbook.firstSheet.isEmpty() && zip.contains(usualFirstSheet))
        workbook.firstSheet = usualFirstSheet;
    if (workbook.firstSheet.isEmpty())
        return Failure{BillImportTr::tr("工作簿中没有工作表。")};
    for (const Relationship &relationship : *relationships) {
        if (isOfType(relationship, QLatin1String("sharedStrings")))
            workbook.sharedStrings = relationship.target;
        else if (isOfType(relationship, QLatin1String("styles")))
            workbook.styles = relationship.target;
    }
    return workbook;
}

// Text the format cannot hold as it is (control characters, mostly) is written "_xHHHH_".
QString unescaped(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString plain;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = escape.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        plain += QStringView(text).mid(copied, match.capturedStart() - copied);
        plain += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        copied = match.capturedEnd();
    }
    plain += QStringView(text).mid(copied);
    return plain;
}

Failure textTooLong(const QString &part, qint64 limit)
{
    return tooLarge(BillImportTr::tr("%1 中有一段文本超过 %2 个字符。").arg(part).arg(limit));
}

// Whether a stretch of the part between one markup and the next is longer than any text of
// maxLength characters can be written in: ten bytes for the longest character reference, and
// room for the markup before it. Looked for in the bytes, as the parser would first build
// the whole stretch as one string, however long.
bool holdsOverlongText(const QByteArray &xml, qint64 maxLength)
{
    const qint64 longest = maxLength * 10 + 4096;
    const char *at = xml.constData();
    const char *const end = at + xml.size();
    while (end - at > longest) {
        const void *markup = std::memchr(at, '<', size_t(end - at));
        const char *next = markup ? static_cast<const char *>(markup) : end;
        if (next - at > longest)
            return true;
        at = next + 1;
    }
    return false;
}

// The text of a shared string or an inline string: plain, or runs of differently formatted
// text. Phonetic guides above the text are no part of it.
QString readRichText(QXmlStreamReader &xml)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return unescaped(text);
}

Result<QStringList> readSharedStrings(ZipArchive &zip, const QString &part)
{
    if (!zip.contains(part))
        return QStringList();
    const XlsxSheet::Limits &limits = zip.limits();
    const Result<QByteArray> bytes = zip.read(part, limits.unpackedTotal);
    if (!bytes)
        return bytes.failure();
    if (holdsOverlongText(*bytes, limits.textLength))
        return textTooLong(part, limits.textLength);
    QStringList strings;
    qint64 characters = 0;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!isStartOf(xml, u"si"))
            continue;
        // More texts than a sheet has cells serve nothing but to fill memory.
        if (strings.size() >= limits.cells)
            return tooLarge(BillImportTr::tr("%1 中的文本超过 %2 段。").arg(part).arg(limits.cells));
        const QString text = readRichText(xml);
        if (text.size() > limits.textLength)
            return textTooLong(part, limits.textLength);
        characters += text.size();
        if (characters > limits.textTotal)
            return tooLarge(BillImportTr::tr("%1 中的文本共超过 %2 个字符。").arg(part).arg(limits.textTotal));
        strings << text;
    }
    if (xml.hasError())
        return unreadable(part, xml);
    return strings;
}

// ---- Number formats ------------------------------------------------------------------------

struct NumberKind
{
    bool date = false;
    bool time = false;

    bool isPlain() const { return !date && !time; }
};

// 27-36 and 50-58 are the dates and times of Chinese, Japanese and Korean Excel, which
// uses them without declaring their codes.
NumberKind builtInKind(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58))
        return {true, false};
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47))
        return {false, true};
    if (id == 22)
        return {true, true};
    return {};
}

// Whether a format code shows a date, a time of day, or both. Quoted text, escaped
// characters and bracketed colours, conditions and locales are no part of it; "m" is minutes
// beside hours or seconds and months elsewhere.
NumberKind kindOfCode(const QString &code)
{
    bool date = false;
    bool month = false;
    bool time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code.at(i).toLower().unicode();
        if (c == u'"') {
            const qsizetype closing = code.indexOf(QLatin1Char('"'), i + 1);
            i = closing < 0 ? code.size() : closing;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown as it is, or pads
        } else if (c == u'[') {
            const qsizetype closing = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = code.mid(i + 1, closing < 0 ? -1 : closing - i - 1).toLower();
            // "[h]", "[mm]", "[ss]" are elapsed time; anything else in brackets is no date.
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"));
            time = time || elapsed.match(inside).hasMatch();
            i = closing < 0 ? code.size() : closing;
        } else if (c == u'y' || c == u'd') {
            date = true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    return {date || (month && !time), time};
}

// The kind of number each cell style shows, by the style's index.
class Styles
{
public:
    static Result<Styles> read(ZipArchive &zip, const QString &part);

    NumberKind kindOf(int style) const
    {
        return style >= 0 && style < m_kinds.size() ? m_kinds.at(style) : NumberKind();
    }

private:
    QList<NumberKind> m_kinds;
};

Result<Styles> Styles::read(ZipArchive &zip, const QString &part)
{
    Styles styles;
    if (!zip.contains(part))
        return styles;
    const Result<QByteArray> bytes = zip.read(part, zip.limits().describingPart);
    if (!bytes)
        return bytes.failure();
    QHash<int, QString> codes;
    QList<int> formatOfStyle;
    bool inCellStyles = false; // the other lists of xf elements are not what cells refer to
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStartOf(xml, u"numFmt"))
            codes.insert(attribute(xml, u"numFmtId").toInt(), attribute(xml, u"formatCode"));
        else if (isStartOf(xml, u"cellXfs"))
            inCellStyles = true;
        else if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellStyles = false;
        else if (inCellStyles && isStartOf(xml, u"xf"))
            formatOfStyle << attribute(xml, u"numFmtId").toInt();
    }
    if (xml.hasError())
        return unreadable(part, xml);
    for (const int format : std::as_const(formatOfStyle)) {
        const auto code = codes.constFind(format);
        styles.m_kinds << (code != codes.cend() ? kindOfCode(*code) : builtInKind(format));
    }
    return styles;
}

// ---- Cells -----------------------------------------------------------------------------------

// As Excel's General format shows a number: fifteen significant digits are all Excel keeps,
// and more would show the noise of binary fractions (0.1 + 0.2).
QString numberText(double value)
{
    return QString::number(value == 0 ? 0.0 : value, 'g', 15);
}

QString dateText(double serial, NumberKind kind, bool dates1904)
{
    constexpr qint64 secondsPerDay = 86400;
    // Serial of 9999-12-31 + 1: Excel shows no date past it, nor before its first day.
    constexpr double endOfDates = 2958466;
    if (!(serial >= 0 && serial < endOfDates))
        return numberText(serial);
    const qint64 seconds = qRound64(serial * secondsPerDay);
    const qint64 days = seconds / secondsPerDay;
    const int secondsOfDay = int(seconds % secondsPerDay);

    QString date;
    if (dates1904) {
        date = QDate(1904, 1, 1).addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    } else if (days == 60) {
        // Excel counts a 29 February 1900 that never was; it shows it, so do we.
        date = QStringLiteral("1900-02-29");
    } else {
        // Day 1 is 1900-01-01; past the day that never was, every day is one later.
        const QDate dayZero = days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
        date = dayZero.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString time = QTime(0, 0).addSecs(secondsOfDay).toString(QStringLiteral("HH:mm:ss"));

    // What the style shows, and whatever the value holds beyond it, so nothing is lost.
    const bool showDate = kind.date || days > 0;
    const bool showTime = kind.time || secondsOfDay != 0 || !showDate;
    if (showDate && showTime)
        return date + QLatin1Char(' ') + time;
    return showDate ? date : time;
}

struct SheetContext
{
    QStringList sharedStrings;
    Styles styles;
    bool dates1904 = false;
};

struct RawCell
{
    QString type;
    int style = 0;
    QString value;
};

Result<QString> cellText(const RawCell &cell, const SheetContext &context, int row)
{
    if (cell.value.isEmpty())
        return QString(); // a cell that holds only its formatting
    if (cell.type == QLatin1String("s")) {
        bool ok = false;
        const int index = cell.value.toInt(&ok);
        if (!ok || index < 0 || index >= context.sharedStrings.size())
            return damaged(BillImportTr::tr("工作表第 %1 行引用了不存在的共享文本。").arg(row + 1));
        return context.sharedStrings.at(index);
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
    if (!ok)
        return cell.value;
    const NumberKind kind = context.styles.kindOf(cell.style);
    return kind.isPlain() ? numberText(number) : dateText(number, kind, context.dates1904);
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

    Result<void> place(int row, int column, const QString &text)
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
            return tooLarge(BillImportTr::tr("工作表中的文本共超过 %1 个字符。").arg(m_limits.textTotal));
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
            cell.value = readRichText(xml);
        else
            xml.skipCurrentElement(); // a formula: its last result is in <v>
        if (cell.value.size() > maxLength)
            return std::nullopt;
    }
    return cell;
}

Result<QList<QStringList>> readCells(const QString &part, const QByteArray &bytes,
                                     const SheetContext &context, const XlsxSheet::Limits &limits)
{
    if (holdsOverlongText(bytes, limits.textLength))
        return textTooLong(part, limits.textLength);
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd() && !isStartOf(xml, u"sheetData"))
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
                return textTooLong(part, limits.textLength);
            const Result<QString> text = cellText(*cell, context, row);
            if (!text)
                return text.failure();
            if (const Result<void> placed = grid.place(row, column, *text); !placed)
                return placed.failure();
        }
    }
    if (xml.hasError())
        return unreadable(part, xml);
    return grid.rows();
}

} // namespace

Result<QList<QStringList>> XlsxSheet::read(const QByteArray &bytes, const Limits &limits)
{
    const Result<ZipArchive> opened = ZipArchive::open(bytes, limits);
    if (!opened)
        return opened.failure();
    ZipArchive zip = *opened; // counts what its parts unpack to
    const Result<Workbook> workbook = readWorkbook(zip);
    if (!workbook)
        return workbook.failure();
    const Result<QStringList> sharedStrings = readSharedStrings(zip, workbook->sharedStrings);
    if (!sharedStrings)
        return sharedStrings.failure();
    const Result<Styles> styles = Styles::read(zip, workbook->styles);
    if (!styles)
        return styles.failure();
    const Result<QByteArray> sheet = zip.read(workbook->firstSheet, limits.unpackedTotal);
    if (!sheet)
        return sheet.failure();
    return readCells(workbook->firstSheet, *sheet, {*sharedStrings, *styles, workbook->dates1904},
                     limits);
}
