/*
 * Checks XlsxSheet::read, which turns the bytes of an .xlsx workbook into rows of cell texts.
 * Well-formed workbooks come from libxlsxwriter through writtenWorkbook. Anything it never writes,
 * such as strict namespaces, unusual part names, broken containers or oversized parts, comes from
 * zipOf, which packs Member entries by hand with zlib. Each _data function fills a QtTest table
 * that the test of the same name fetches row by row. Refusal tests only check that the failure
 * text contains the expected phrase, and the hostile ones read with smallLimits so that files of a
 * few hundred kilobytes reach every limit.
 */
#include "billimport/xlsxsheet.h"
#include "common/testmain.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <xlsxwriter.h>
#include <zlib.h>

#include <functional>

// QtTest runs each slot ending in _data first to fill the table that the slot of the same name
// then runs once per row.
class XlsxSheetTests : public QObject
{
    Q_OBJECT
private slots:
    void billSheetReadsRowByRow_data();
    void billSheetReadsRowByRow();
    void numbersReadAsExcelShowsThem_data();
    void numbersReadAsExcelShowsThem();
    void partsAreFoundThroughTheWorkbook();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void hostileWorkbooksAreRefused_data();
    void hostileWorkbooksAreRefused();
    void workbookWithinTheLimitsIsRead();
    void largeFileContainerIsRead();
};

namespace {

using SheetWriter = std::function<void(lxw_workbook *, lxw_worksheet *)>;

// The file libxlsxwriter writes, read back whole; empty when it could not be written. In
// constant-memory mode it writes strings into the sheet itself instead of the shared table.
QByteArray writtenWorkbook(const SheetWriter &write, bool inlineStrings = false)
{
    // The folder and the file in it are deleted when this function returns, so the workbook is
    // read into memory before that.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fixture.xlsx"));
    lxw_workbook_options options = {};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!workbook)
        return {};
    // Each writer gets the first sheet already added; a writer may add further sheets through the
    // workbook, as the row-by-row test does.
    write(workbook, workbook_add_worksheet(workbook, nullptr));
    // Closing is what writes the file to disk, so a failure here leaves nothing worth reading.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits a QDateTime into libxlsxwriter's fields, turning milliseconds into a fraction of the
// seconds: 23:59:59.600 gives 59.6 seconds, which the rounding case relies on.
lxw_datetime excelTime(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(),
            clock.second() + clock.msec() / 1000.0};
}

// ---- Packages packed by hand, for what libxlsxwriter never writes ----

struct Member
{
    QByteArray name;
    QByteArray content;
    // True packs the content with raw deflate and marks method 8; false stores it as is and marks
    // method 0.
    bool deflated = true;
    // Written into the flag field of both headers; the encrypted-part case sets bit 0.
    quint16 flags = 0;
    // Only the unpacked size can be overridden; the packed size in the headers always follows the
    // bytes actually written.
    qint64 claimedSize = -1; // the size the headers give, when it is not the content's
    quint32 crcNoise = 0;    // flipped into the checksum the headers give
    int method = -1;         // the method the headers give, when it is not the packing's
};

// How the directory's end is written: as most writers do, as writers of large files do, or
// pointing at a directory past the end of the file.
enum class End { Plain, Zip64, PastTheEnd };

// Little-endian encoders for the fixed-width fields of the ZIP records, which are little-endian
// whatever the host.
QByteArray le16(quint16 value)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le64(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The negative window size gives raw deflate with no zlib header or checksum, since ZIP members
// carry bare deflate data. deflateBound sizes the buffer so that one Z_FINISH call can finish, and
// the buffer is then cut to what was written.
QByteArray rawDeflate(const QByteArray &data)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray packed(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

// A ZIP file of the members.
QByteArray zipOf(const QList<Member> &members, End endRecord = End::Plain)
{
    // Local headers with their data go into body and the matching entries into directory; the end
    // record joins them after the loop.
    QByteArray body;
    QByteArray directory;
    for (const Member &member : members) {
        const QByteArray data = member.deflated ? rawDeflate(member.content) : member.content;
        // The unpacked size in the headers. claimedSize lets a test make it disagree: content of
        // 150 bytes with a claimedSize of 149 gives headers saying 149.
        const quint32 size = quint32(member.claimedSize >= 0 ? member.claimedSize : member.content.size());
        // The checksum covers the unpacked content. crcNoise is XORed into it, so a crcNoise of 1
        // flips the lowest bit and the checksum no longer matches.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(member.content.constData()),
                                          uInt(member.content.size())))
                            ^ member.crcNoise;
        // method overrides the number in the headers without changing the bytes, so deflated false
        // with method 8 gives stored bytes that claim to be deflated.
        const quint16 method = quint16(member.method >= 0 ? member.method : member.deflated ? 8 : 0);
        // Fields the local header and the directory entry share, in this order: a fixed 20, flags,
        // method, a zero time, checksum, packed size, unpacked size and name length.
        const QByteArray common = le16(20) + le16(member.flags) + le16(method)
                                  + le32(0) + le32(crc) + le32(quint32(data.size())) + le32(size)
                                  + le16(quint16(member.name.size()));
        // The directory entry must give where this member's local header starts, which is the
        // body's length before the header is appended.
        const quint32 offset = quint32(body.size());
        // The local header adds a zero extra-field length before the name, and the data follows
        // the name directly.
        body += le32(0x04034b50) + common + le16(0) + member.name + data;
        // The directory entry adds another leading field, then zero lengths, disk and attributes,
        // then the local header's offset and the name.
        directory += le32(0x02014b50) + le16(20) + common + le16(0) + le16(0) + le16(0) + le16(0)
                     + le32(0) + le32(offset) + member.name;
    }
    // Counts are 16-bit fields; the tests pack at most eight members.
    const quint16 count = quint16(members.size());
    if (endRecord == End::Zip64) {
        // The sizes and offsets move to a record of their own, found through a locator.
        const quint64 recordOffset = quint64(body.size() + directory.size());
        // This record carries the member counts, the directory's size and its offset, body.size(),
        // in 64-bit fields.
        const QByteArray record = le32(0x06064b50) + le64(44) + le16(45) + le16(45) + le32(0) + le32(0)
                                  + le64(count) + le64(count) + le64(quint64(directory.size()))
                                  + le64(quint64(body.size()));
        // The locator holds the record's offset, which is where body and directory end.
        const QByteArray locator = le32(0x07064b50) + le32(0) + le64(recordOffset) + le32(1);
        // All-ones counts, size and offset in the ordinary end record tell a reader to take them
        // from the 64-bit record instead.
        const QByteArray end = le32(0x06054b50) + le16(0) + le16(0) + le16(0xFFFF) + le16(0xFFFF)
                               + le32(0xFFFFFFFF) + le32(0xFFFFFFFF) + le16(0);
        return body + directory + record + locator + end;
    }
    // PastTheEnd gives a directory offset of 0xFFFFFFF0, far beyond any file these tests build,
    // while the plain record points just past the body, where the directory starts.
    const QByteArray end = le32(0x06054b50) + le16(0) + le16(0) + le16(count) + le16(count)
                           + le32(quint32(directory.size()))
                           + le32(endRecord == End::PastTheEnd ? 0xFFFFFFF0 : quint32(body.size())) + le16(0);
    return body + directory + end;
}

// Wraps row XML in a minimal worksheet part of the transitional namespace.
QByteArray worksheet(const QByteArray &rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
           + rows + "</sheetData></worksheet>";
}

// The only part most hand-packed cases hold; read succeeds on such packages, which have no
// workbook or relationships, so this name is the part that gets read.
const QByteArray firstSheetName = "xl/worksheets/sheet1.xml";

} // namespace

void XlsxSheetTests::billSheetReadsRowByRow_data()
{
    // Shared strings is libxlsxwriter's default, and inline strings come from its constant-memory
    // mode; both cell encodings must give the same rows.
    QTest::addColumn<bool>("inlineStrings");
    QTest::newRow("shared strings") << false;
    QTest::newRow("inline strings") << true;
}

void XlsxSheetTests::billSheetReadsRowByRow()
{
    QFETCH(bool, inlineStrings);
    const QByteArray bytes = writtenWorkbook(
        [](lxw_workbook *workbook, lxw_worksheet *sheet) {
            lxw_format *dateTime = workbook_add_format(workbook);
            format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
            lxw_format *bold = workbook_add_format(workbook);
            format_set_bold(bold);

            worksheet_write_string(sheet, 0, 0, "微信支付账单明细", nullptr);
            worksheet_write_string(sheet, 1, 0, "微信昵称：[某某]", nullptr);
            // Row 3 stays blank; the header leaves column D empty.
            worksheet_write_string(sheet, 3, 0, "交易时间", bold);
            worksheet_write_string(sheet, 3, 1, "交易类型", bold);
            worksheet_write_string(sheet, 3, 2, "金额(元)", bold);
            worksheet_write_string(sheet, 3, 4, "备注", bold);

            // Written as a date serial with a date-time format, so the reader has to turn the
            // number back into text.
            lxw_datetime paid = excelTime(QDateTime(QDate(2026, 11, 8), QTime(18, 30, 5)));
            worksheet_write_datetime(sheet, 4, 0, &paid, dateTime);
            // A rich string of two runs, one of them bold, must read as the joined text with the
            // formatting dropped.
            lxw_rich_string_tuple plain = {nullptr, const_cast<char *>("商户")};
            lxw_rich_string_tuple strong = {bold, const_cast<char *>("消费")};
            lxw_rich_string_tuple *runs[] = {&plain, &strong, nullptr};
            worksheet_write_rich_string(sheet, 4, 1, runs, nullptr);
            // A currency-looking string stays a string: it is expected back unchanged.
            worksheet_write_string(sheet, 4, 2, "¥1,234.50", nullptr);
            // 42.5 in column E and true in column F come back as "42.5" and "TRUE".
            worksheet_write_number(sheet, 4, 4, 42.5, nullptr);
            worksheet_write_boolean(sheet, 4, 5, 1, nullptr);

            worksheet_write_string(sheet, 5, 0, "/", nullptr);
            worksheet_write_number(sheet, 5, 2, -6, nullptr);
            // Formatting alone leaves a cell, and a row, empty.
            worksheet_write_blank(sheet, 5, 6, bold);
            // Row 8 holds nothing but this blank, so the expected list ends at row 6 instead of
            // gaining empty rows 7 and 8.
            worksheet_write_blank(sheet, 7, 0, bold);

            // Only the first sheet is read: this text must not appear in the rows.
            lxw_worksheet *second = workbook_add_worksheet(workbook, nullptr);
            worksheet_write_string(second, 0, 0, "第二张表", nullptr);
        },
        inlineStrings);
    QVERIFY(!bytes.isEmpty());

    const Result<QList<QStringList>> rows = XlsxSheet::read(bytes);
    QVERIFY2(rows, qPrintable(rows.failure().text));
    // Rows end at their last cell with a value, so row 6 stops at -6 although G6 is formatted.
    // Gaps inside a row become empty strings, and the blank row 3 is an empty list.
    const QList<QStringList> expected{
        {"微信支付账单明细"},
        {"微信昵称：[某某]"},
        {},
        {"交易时间", "交易类型", "金额(元)", "", "备注"},
        {"2026-11-08 18:30:05", "商户消费", "¥1,234.50", "", "42.5", "TRUE"},
        {"/", "", "-6"},
    };
    QCOMPARE(*rows, expected);
}

void XlsxSheetTests::numbersReadAsExcelShowsThem_data()
{
    QTest::addColumn<QVariant>("value"); // a number, or a QDateTime that Excel keeps as one
    QTest::addColumn<QString>("formatCode");
    QTest::addColumn<int>("builtInFormat"); // used when there is no code
    QTest::addColumn<QString>("text");

    const auto at = [](int year, int month, int day, QTime time = QTime(0, 0)) {
        return QVariant(QDateTime(QDate(year, month, day), time));
    };
    QTest::newRow("whole") << QVariant(3.0) << "" << 0 << "3";
    QTest::newRow("fraction") << QVariant(1234.5) << "" << 0 << "1234.5";
    QTest::newRow("negative") << QVariant(-6.25) << "" << 0 << "-6.25";
    // 0.1 + 0.2 is 0.30000000000000004 in binary floating point; the reader shows it as 0.3.
    QTest::newRow("binary noise") << QVariant(0.1 + 0.2) << "" << 0 << "0.3";
    // Large numbers keep exponent form, as 1e+20.
    QTest::newRow("huge") << QVariant(1e20) << "" << 0 << "1e+20";
    // Currency, quoted text and colours in a number format are not applied: the plain number comes
    // back.
    QTest::newRow("currency format") << QVariant(1234.5) << "[$¥-804]#,##0.00" << 0 << "1234.5";
    QTest::newRow("quoted letters") << QVariant(7.0) << "0 \"days\"" << 0 << "7";
    QTest::newRow("colour in brackets") << QVariant(5.0) << "[Red]0.00" << 0 << "5";
    QTest::newRow("date and time") << at(2026, 11, 8, QTime(18, 30)) << "yyyy-mm-dd hh:mm:ss" << 0
                                   << "2026-11-08 18:30:00";
    // 59.6 seconds round up to the next second, which rolls over into the next day and the next
    // year.
    QTest::newRow("to the nearest second") << at(2026, 12, 31, QTime(23, 59, 59, 600))
                                           << "yyyy-mm-dd hh:mm:ss" << 0 << "2027-01-01 00:00:00";
    // With no code the built-in index is used; index 22 also shows a time, even at midnight.
    QTest::newRow("built-in date") << at(2026, 11, 8) << "" << 14 << "2026-11-08";
    QTest::newRow("built-in date and time at midnight") << at(2026, 11, 8) << "" << 22
                                                        << "2026-11-08 00:00:00";
    QTest::newRow("Chinese built-in date") << at(2026, 11, 8) << "" << 31 << "2026-11-08";
    // A nonzero time survives a date-only format: 6 AM is added to the date.
    QTest::newRow("date format keeps a time") << at(2026, 11, 8, QTime(6, 0))
                                              << "yyyy\"年\"m\"月\"d\"日\"" << 0 << "2026-11-08 06:00:00";
    // 0.75 of a day is 18 hours; a time-only format still gives a full hh:mm:ss.
    QTest::newRow("time of day") << QVariant(0.75) << "hh:mm" << 0 << "18:00:00";
    // 90/86400 of a day is 90 seconds. mm before ss means minutes, so the text is 00:01:30 rather
    // than a month.
    QTest::newRow("minutes, not months") << QVariant(90.0 / 86400) << "mm:ss" << 0 << "00:01:30";
    // Excel's serials count a 29 February 1900 that never existed; dates on both sides of it must
    // come back as they went in.
    QTest::newRow("first day") << at(1900, 1, 1) << "" << 14 << "1900-01-01";
    QTest::newRow("before Excel's 29 February") << at(1900, 2, 28) << "" << 14 << "1900-02-28";
    QTest::newRow("after Excel's 29 February") << at(1900, 3, 1) << "" << 14 << "1900-03-01";
    // A negative serial is no date, so the number itself is shown.
    QTest::newRow("negative date") << QVariant(-1.0) << "yyyy-mm-dd" << 0 << "-1";
}

void XlsxSheetTests::numbersReadAsExcelShowsThem()
{
    QFETCH(QVariant, value);
    QFETCH(QString, formatCode);
    QFETCH(int, builtInFormat);
    QFETCH(QString, text);
    const QByteArray bytes = writtenWorkbook([&](lxw_workbook *workbook, lxw_worksheet *sheet) {
        lxw_format *format = workbook_add_format(workbook);
        // An empty code selects the built-in format by its index instead.
        if (formatCode.isEmpty())
            format_set_num_format_index(format, uint8_t(builtInFormat));
        else
            format_set_num_format(format, formatCode.toUtf8().constData());
        // Dates go through worksheet_write_datetime so that libxlsxwriter computes the serial and
        // the test does no date arithmetic of its own.
        if (value.typeId() == QMetaType::QDateTime) {
            lxw_datetime time = excelTime(value.toDateTime());
            worksheet_write_datetime(sheet, 0, 0, &time, format);
        } else {
            worksheet_write_number(sheet, 0, 0, value.toDouble(), format);
        }
    });
    QVERIFY(!bytes.isEmpty());

    const Result<QList<QStringList>> rows = XlsxSheet::read(bytes);
    QVERIFY2(rows, qPrintable(rows.failure().text));
    // Each case is one cell at A1, so the whole result is one row of one text.
    QCOMPARE(*rows, QList<QStringList>{{text}});
}

// Whatever the parts are called: the package names the workbook, the workbook orders its
// sheets (a chart sheet first here) and names the parts holding texts and styles. The parts
// use prefixed names of the strict namespaces, and leave out where many cells are.
void XlsxSheetTests::partsAreFoundThroughTheWorkbook()
{
    // The package relationship points at a workbook part that is not named workbook.xml.
    const QByteArray package = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument" Target="xl/book.xml"/>)"
        R"(</Relationships>)";
    // date1904 moves day 0 to 1904-01-01, so the 1.25 in B3 reads as 1904-01-02 06:00:00. The
    // chart sheet comes first, so the first worksheet in order is rId2, not the sheet with the
    // lowest sheetId.
    const QByteArray book = R"(<x:workbook xmlns:x="http://purl.oclc.org/ooxml/spreadsheetml/main")"
        R"( xmlns:r="http://purl.oclc.org/ooxml/officeDocument/relationships">)"
        R"(<x:workbookPr date1904="1"/><x:sheets>)"
        R"(<x:sheet name="图表" sheetId="3" r:id="rId3"/>)"
        R"(<x:sheet name="账单" sheetId="2" r:id="rId2"/>)"
        R"(<x:sheet name="旧表" sheetId="1" r:id="rId1"/>)"
        R"(</x:sheets></x:workbook>)";
    // Targets are relative to xl/ except rId2, which is absolute; the styles and texts parts have
    // unusual names too.
    const QByteArray bookLinks = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
        R"(<Relationship Id="rId3" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId4" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/styles" Target="looks.xml"/>)"
        R"(<Relationship Id="rId5" Type="http://purl.oclc.org/ooxml/officeDocument/relationships/sharedStrings" Target="texts.xml"/>)"
        R"(</Relationships>)";
    // Only the cell styles count: the list of named styles before them would shift them.
    const QByteArray looks = R"(<styleSheet xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main">)"
        R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy/m/d h:mm"/></numFmts>)"
        R"(<cellStyleXfs count="1"><xf numFmtId="22"/></cellStyleXfs>)"
        R"(<cellXfs count="2"><xf numFmtId="0" xfId="0"/><xf numFmtId="164" xfId="0"/></cellXfs>)"
        R"(</styleSheet>)";
    // The phonetic run of the first item is left out, giving 商户消费; in the second item each
    // _x000D__x000A_ escape decodes to a carriage return and a line feed.
    const QByteArray texts = R"(<sst xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main" count="2" uniqueCount="2">)"
        R"(<si><r><t>商户</t></r><r><rPr><b/></rPr><t>消费</t></r><rPh sb="0" eb="2"><t>しょうひ</t></rPh></si>)"
        R"(<si><t>第一行_x000D__x000A_第二行</t></si>)"
        R"(</sst>)";
    // The first row has no r, so it is row 1 and its cells fill A and B in order. The cell after
    // B3 has no r either, so it lands in C3. The formula's cached value is what is read, and s=0
    // keeps 12.5 a plain number.
    const QByteArray bill = R"(<x:worksheet xmlns:x="http://purl.oclc.org/ooxml/spreadsheetml/main"><x:sheetData>)"
        R"(<x:row><x:c t="s"><x:v>0</x:v></x:c><x:c t="inlineStr"><x:is><x:t>内联</x:t></x:is></x:c></x:row>)"
        R"(<x:row r="3"><x:c r="B3" s="1"><x:v>1.25</x:v></x:c><x:c t="b"><x:v>0</x:v></x:c>)"
        R"(<x:c r="E3" t="str"><x:f>A1</x:f><x:v>公式</x:v></x:c><x:c r="F3" t="s"><x:v>1</x:v></x:c>)"
        R"(<x:c r="G3" s="0"><x:v>12.5</x:v></x:c></x:row>)"
        R"(</x:sheetData></x:worksheet>)";
    // The bill sheet is stored while the rest is deflated, so both methods are read from one
    // package.
    const QByteArray bytes = zipOf({
        {"_rels/.rels", package},
        {"xl/book.xml", book},
        {"xl/_rels/book.xml.rels", bookLinks},
        {"xl/looks.xml", looks},
        {"xl/texts.xml", texts},
        {"xl/chartsheets/sheet1.xml", "<chartsheet/>"},
        {firstSheetName, worksheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>旧表</t></is></c></row>)")},
        {"xl/worksheets/sheet2.xml", bill, false},
    });

    const Result<QList<QStringList>> rows = XlsxSheet::read(bytes);
    QVERIFY2(rows, qPrintable(rows.failure().text));
    // Row 2 never appears in the sheet and comes back empty; the text of the sheet with sheetId 1
    // does not appear at all.
    const QList<QStringList> expected{
        {"商户消费", "内联"},
        {},
        {"", "1904-01-02 06:00:00", "FALSE", "", "公式", "第一行\r\n第二行", "12.5"},
    };
    QCOMPARE(*rows, expected);
}

void XlsxSheetTests::damagedFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString notWorkbook = "不是有效的 Excel 工作簿（.xlsx）文件";
    const QString sizeDisagrees = "解压后的大小与记录不符";
    const Member sheet{firstSheetName,
                       worksheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>交易时间</t></is></c></row>)")};
    // Builds a one-member package from a copy of the good sheet with one change, so that each case
    // breaks a single thing.
    const auto changed = [&sheet](const std::function<void(Member &)> &change) {
        Member member = sheet;
        change(member);
        return zipOf({member});
    };
    // 200 rows make a file long enough that cutting it in half removes the directory and its end
    // record, which sit at the end of a ZIP file.
    const QByteArray written = writtenWorkbook([](lxw_workbook *, lxw_worksheet *sheet) {
        for (int row = 0; row < 200; ++row)
            worksheet_write_string(sheet, lxw_row_t(row), 0, "2026-11-08 18:30:00,商户消费,¥6.50", nullptr);
    });

    QTest::newRow("not a zip at all") << QByteArray("交易时间,金额\n2026-11-08,6.50\n") << notWorkbook;
    // Eight fixed leading bytes padded with zeros to 512 bytes.
    QTest::newRow("old binary workbook")
        << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0') << "旧版 Excel（.xls）";
    QTest::newRow("cut in half") << written.left(written.size() / 2) << "文件不完整";
    QTest::newRow("zip of other files") << zipOf({{"notes.txt", "hello"}}) << notWorkbook;
    QTest::newRow("workbook without a worksheet")
        << zipOf({{"xl/workbook.xml", R"(<workbook><sheets/></workbook>)"}}) << "工作簿中没有工作表";
    // A same-length replacement keeps every offset and length valid, so the package still opens
    // and only the part the workbook names is not found.
    QTest::newRow("worksheet the workbook names is missing")
        << QByteArray(written).replace("worksheets/sheet1.xml", "worksheets/sheet1.xmX") << "缺少 xl/worksheets/sheet1.xml";
    QTest::newRow("empty file") << QByteArray() << notWorkbook;
    QTest::newRow("directory past the end of the file")
        << zipOf({sheet}, End::PastTheEnd) << "文件目录不完整";
    // The part's name in its local header would be longer than the whole file.
    QTest::newRow("local header past the end of the file")
        << QByteArray(zipOf({sheet})).replace(26, 2, QByteArray(2, '\xFF')) << "sheet1.xml 的数据不完整";
    // Stored bytes under method 8: the reader has to inflate plain XML text, which fails.
    QTest::newRow("packed data that is no deflate stream")
        << changed([](Member &m) { m.deflated = false; m.method = 8; }) << "sheet1.xml 无法解压";
    // A method that is neither 0, stored, nor 8, deflate.
    QTest::newRow("unknown compression method")
        << changed([](Member &m) { m.method = 6; }) << "sheet1.xml 使用了不支持的压缩方式";
    // Bit 0 of the flags alone marks the part encrypted; the data itself is untouched.
    QTest::newRow("encrypted part") << changed([](Member &m) { m.flags = 0x1; }) << "已加密";
    // The claim is one byte short here and one byte over in the next case; either way the inflated
    // content's real size disagrees with it.
    QTest::newRow("deflated longer than stated")
        << changed([](Member &m) { m.claimedSize = m.content.size() - 1; }) << sizeDisagrees;
    QTest::newRow("deflated shorter than stated")
        << changed([](Member &m) { m.claimedSize = m.content.size() + 1; }) << sizeDisagrees;
    // Stored parts are checked too: the packed size follows the bytes, while the claimed unpacked
    // size is one larger.
    QTest::newRow("stored sizes disagree")
        << changed([](Member &m) { m.deflated = false; m.claimedSize = m.content.size() + 1; })
        << sizeDisagrees;
    // The real content is small, so this refusal rests on the claimed 300 MB alone.
    QTest::newRow("larger than 256 MB")
        << changed([](Member &m) { m.claimedSize = 300 * 1024 * 1024; }) << "超过 256 MB";
    // crcNoise 1 flips one checksum bit; the content unpacks fine but its CRC-32 disagrees.
    QTest::newRow("checksum") << changed([](Member &m) { m.crcNoise = 1; }) << "校验值不符";
    // Dropping the last 30 bytes cuts into the closing tags. Sizes and checksum are computed from
    // the cut content, so only the XML parse fails.
    QTest::newRow("sheet cut off")
        << changed([](Member &m) { m.content.chop(30); }) << "sheet1.xml 第 1 行无法解析";
    // Shared text index 3 is referenced while the package has no shared-strings part at all.
    QTest::newRow("shared text that is not there")
        << zipOf({{firstSheetName, worksheet(R"(<row r="4"><c r="A4" t="s"><v>3</v></c></row>)")}})
        << "第 4 行引用了不存在的共享文本";
    // XFD is the last column the reader accepts, and XFE is one past it.
    QTest::newRow("column past XFD")
        << zipOf({{firstSheetName, worksheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)")}})
        << "单元格位置“XFE1”无效";
}

void XlsxSheetTests::damagedFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Result<QList<QStringList>> rows = XlsxSheet::read(bytes);
    QVERIFY(!rows);
    QVERIFY2(rows.failure().text.contains(message), qPrintable(rows.failure().text));
}

namespace {

// Small limits, so that small files reach them.
XlsxSheet::Limits smallLimits()
{
    // Each limit is what one hostile case goes past and workbookWithinTheLimitsIsRead reaches
    // exactly: 256 KB unpacked, 16 KB parts, 100 characters per text, 2000 in all, and 500 cells.
    XlsxSheet::Limits limits;
    limits.unpackedTotal = 256 * 1024;
    limits.smallPart = 16 * 1024;
    limits.describingPart = 16 * 1024;
    limits.textLength = 100;
    limits.textTotal = 2000;
    limits.cells = 500;
    return limits;
}

QByteArray sharedStrings(const QList<QByteArray> &texts)
{
    // Texts are inserted without escaping, so callers pass only text free of XML special
    // characters.
    QByteArray table = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (const QByteArray &text : texts)
        table += "<si><t>" + text + "</t></si>";
    return table + "</sst>";
}

// Rows from the first, each a cell in column A showing shared text 0.
QByteArray rowsOfSharedText(int first, int count)
{
    QByteArray rows;
    // %1 appears in both the row number and the cell reference, and both are replaced.
    for (int row = first; row < first + count; ++row)
        rows += QByteArray("<row r=\"%1\"><c r=\"A%1\" t=\"s\"><v>0</v></c></row>").replace("%1", QByteArray::number(row));
    return rows;
}

// Stored as it is: a part that packs no smaller than it is.
Member stored(const QByteArray &name, const QByteArray &content)
{
    // Storing makes the size limits apply through the part's real size rather than through its
    // packing ratio.
    return {name, content, false};
}

// Exactly size bytes of XML comments that pack badly, for parts that must be large without
// packing a hundred times smaller.
QByteArray filler(int size)
{
    QByteArray comments;
    // A fixed seed and a linear congruential step give the same noise on each run; taking the
    // upper bits uses the better-mixed ones.
    quint32 state = 12345;
    // Each comment is 207 bytes: 4 for <!--, 200 letters, then 3 for -->. Whole comments are added
    // while they fit and spaces fill the rest, so filler(500) gives two comments, 414 bytes, plus
    // 86 spaces.
    while (size - comments.size() >= 207) {
        QByteArray noise;
        for (int i = 0; i < 200; ++i) {
            state = state * 1103515245 + 12345;
            noise += char('a' + (state >> 16) % 26);
        }
        comments += "<!--" + noise + "-->";
    }
    return comments + QByteArray(size - comments.size(), ' ');
}

} // namespace

void XlsxSheetTests::hostileWorkbooksAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray text100(100, 'x');
    const QByteArray oneCell = worksheet(rowsOfSharedText(1, 1));
    // 40000 empty rows are 240000 bytes that deflate to a tiny fraction of that, past the
    // hundredfold ratio while still under 256 KB.
    QTest::newRow("a part that unpacks a thousand times larger")
        << zipOf({{firstSheetName, worksheet(QByteArray("<row/>").repeated(40000))}})
        << "xl/worksheets/sheet1.xml 解压后超过压缩时的 100 倍";
    // The directory may understate what a part unpacks to: what comes out is counted.
    QTest::newRow("a part that claims to be small and unpacks a thousand times larger")
        << zipOf({{firstSheetName, worksheet(QByteArray("<row/>").repeated(40000)), true, 0, 100}})
        << "xl/worksheets/sheet1.xml 解压后超过压缩时的 100 倍";
    // Stored with a claim of 1000 bytes while the real content is over 300 KB, so the total limit
    // is reached while unpacking.
    QTest::newRow("a part that claims to be small and unpacks to more than all parts may")
        << zipOf({{firstSheetName, worksheet(filler(300 * 1024)), false, 0, 1000}})
        << "xl/worksheets/sheet1.xml 解压后超过 256 KB";
    // Here the headers give the true size of over 300 KB, which is already past 256 KB.
    QTest::newRow("a part that claims more than all parts may unpack to")
        << zipOf({stored(firstSheetName, worksheet(filler(300 * 1024)))})
        << "xl/worksheets/sheet1.xml 解压后超过 256 KB";
    // Each part is about 150 KB, under the limit on its own, but together they pass 256 KB.
    QTest::newRow("parts that unpack to more than that together")
        << zipOf({stored("xl/sharedStrings.xml", "<sst>" + filler(150 * 1024) + "</sst>"),
                  stored(firstSheetName, worksheet(filler(150 * 1024)))})
        << "解压后超过 256 KB";
    // 20 KB of styles is past the 16 KB limit the message names, though the package as a whole
    // stays small.
    QTest::newRow("styles larger than any workbook has")
        << zipOf({stored("xl/styles.xml", "<styleSheet>" + filler(20 * 1024) + "</styleSheet>"),
                  {firstSheetName, worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")}})
        << "xl/styles.xml 解压后超过 16 KB";
    // 101 characters, one over the limit.
    QTest::newRow("a shared text longer than a cell holds")
        << zipOf({{"xl/sharedStrings.xml", sharedStrings({text100 + 'x'})}, {firstSheetName, oneCell}})
        << "xl/sharedStrings.xml 中有一段文本超过 100 个字符";
    // 21 texts of 100 characters make 2100, over 2000.
    QTest::newRow("shared texts too long together")
        << zipOf({{"xl/sharedStrings.xml", sharedStrings(QList<QByteArray>(21, text100))},
                  {firstSheetName, oneCell}})
        << "xl/sharedStrings.xml 中的文本共超过 2000 个字符";
    // 501 shared texts, one more than the cell limit.
    QTest::newRow("more shared texts than cells")
        << zipOf({{"xl/sharedStrings.xml", sharedStrings(QList<QByteArray>(501, "x"))},
                  {firstSheetName, oneCell}})
        << "xl/sharedStrings.xml 中的文本超过 500 段";
    // One 100-character text shown in 21 cells makes 2100 characters, so the sheet total counts
    // every cell that shows a text, not each stored text once.
    QTest::newRow("one shared text shown in many cells")
        << zipOf({{"xl/sharedStrings.xml", sharedStrings({text100})},
                  {firstSheetName, worksheet(rowsOfSharedText(1, 21))}})
        << "工作表中的文本共超过 2000 个字符";
    // When an inline text is too long, the message names the sheet part itself.
    QTest::newRow("an inline text longer than a cell holds")
        << zipOf({{firstSheetName, worksheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + text100
                                             + R"(x</t></is></c></row>)")}})
        << "xl/worksheets/sheet1.xml 中有一段文本超过 100 个字符";
    // A plain value of 101 digits counts as text and reaches the same limit.
    QTest::newRow("a value longer than a cell holds")
        << zipOf({{firstSheetName, worksheet(R"(<row r="1"><c r="A1"><v>)" + QByteArray(101, '7')
                                             + "</v></c></row>")}})
        << "xl/worksheets/sheet1.xml 中有一段文本超过 100 个字符";
    // 600 rows of one cell each pass the 500-cell limit.
    QTest::newRow("more rows than cells")
        << zipOf({{"xl/sharedStrings.xml", sharedStrings({"x"})},
                  {firstSheetName, worksheet(rowsOfSharedText(1, 600))}})
        << "工作表太大，无法读取：超过 500 个单元格";
    // Cells holding nothing but a style still count toward the cell limit.
    QTest::newRow("more empty cells than cells")
        << zipOf({{firstSheetName, worksheet("<row>" + QByteArray(R"(<c s="1"/>)").repeated(500) + "</row>")}})
        << "工作表太大，无法读取：超过 500 个单元格";
    // A single value at row 1000 makes 1000 rows of one column, so the empty rows above it count.
    QTest::newRow("one cell far down")
        << zipOf({{firstSheetName, worksheet(R"(<row r="1000"><c r="A1000"><v>1</v></c></row>)")}})
        << "工作表太大，无法读取：超过 500 个单元格";
    // Each row is padded to the widest, so one wide row makes every row as wide.
    QTest::newRow("one cell far right above a few rows")
        << zipOf({{"xl/sharedStrings.xml", sharedStrings({"x"})},
                  {firstSheetName, worksheet(R"(<row r="1"><c r="CV1"><v>1</v></c></row>)"
                                             + rowsOfSharedText(2, 5))}})
        << "工作表太大，无法读取：超过 500 个单元格";
}

void XlsxSheetTests::hostileWorkbooksAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Result<QList<QStringList>> rows = XlsxSheet::read(bytes, smallLimits());
    QVERIFY(!rows);
    QVERIFY2(rows.failure().text.contains(message), qPrintable(rows.failure().text));
}

// Right at every limit the workbook is still read: 20 rows 25 cells wide, 2000 characters.
void XlsxSheetTests::workbookWithinTheLimitsIsRead()
{
    const QByteArray text100(100, 'x');
    // Y1 makes the widest row 25 columns, holding an inline text of 100 characters.
    const QByteArray wide = R"(<row r="1"><c r="Y1" t="inlineStr"><is><t>)" + text100 + "</t></is></c></row>";
    // <styleSheet> and </styleSheet> take 25 bytes, so the styles part is exactly 16 KB. Rows 2 to
    // 20 each show the 100-character shared text, giving 20 rows of 25 cells, 500 in all, and 100
    // + 19 × 100 = 2000 characters.
    const QByteArray bytes = zipOf({
        stored("xl/styles.xml", "<styleSheet>" + filler(16 * 1024 - 25) + "</styleSheet>"),
        {"xl/sharedStrings.xml", sharedStrings({text100})},
        {firstSheetName, worksheet(wide + rowsOfSharedText(2, 19))},
    });
    const Result<QList<QStringList>> rows = XlsxSheet::read(bytes, smallLimits());
    QVERIFY2(rows, qPrintable(rows.failure().text));
    QCOMPARE(rows->size(), 20);
    QCOMPARE(rows->first().size(), 25);
    // The last row holds only its A cell: rows in the result are not padded to the widest.
    QCOMPARE(rows->last(), QStringList{QString(text100)});
}

// Writers of large files put the directory's place in a record of its own; a bill written so
// is read like any other.
void XlsxSheetTests::largeFileContainerIsRead()
{
    const QByteArray bytes = zipOf(
        {{firstSheetName, worksheet(R"(<row r="2"><c r="B2" t="inlineStr"><is><t>交易时间</t></is></c></row>)")}},
        End::Zip64);
    const Result<QList<QStringList>> rows = XlsxSheet::read(bytes);
    QVERIFY2(rows, qPrintable(rows.failure().text));
    // B2 leaves row 1 empty and A2 blank.
    QCOMPARE(*rows, (QList<QStringList>{{}, {"", "交易时间"}}));
}

FINANCE_TEST_OBJECT(XlsxSheetTests)
#include "xlsxsheettests.moc"
