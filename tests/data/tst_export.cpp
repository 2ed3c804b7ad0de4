#include "tst_export.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"

#include "data/ui/chartimage.h"
#include "data/ui/exporttoexcel.h"
#include "data/xlsxexport.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QLineSeries>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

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
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    QHash<QString, QByteArray> members;
    qsizetype entry = u32(end + 16);
    for (int i = 0; i < u16(end + 10); ++i) {
        const int method = u16(entry + 10);
        const quint32 packed = u32(entry + 20);
        const quint32 size = u32(entry + 24);
        const int nameLength = u16(entry + 28);
        const QString name = QString::fromUtf8(zip.mid(entry + 46, nameLength));
        const qsizetype local = u32(entry + 42);
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        QByteArray content(qsizetype(size), '\0');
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
        entry += 46 + nameLength + u16(entry + 30) + u16(entry + 32);
    }
    return members;
}

// The first worksheet as its cells' texts by reference ("A1" → text) and its raw XML.
struct Sheet
{
    QHash<QString, QString> text;
    QHash<QString, int> style;
    QString xml;
    QString styles;
};

Sheet readSheet(const QString &path)
{
    const QHash<QString, QByteArray> members = unzip(path);
    Sheet sheet;
    sheet.xml = QString::fromUtf8(members.value("xl/worksheets/sheet1.xml"));
    sheet.styles = QString::fromUtf8(members.value("xl/styles.xml"));
    QStringList shared;
    const QString strings = QString::fromUtf8(members.value("xl/sharedStrings.xml"));
    static const QRegularExpression si("<si><t(?: [^>]*)?>(.*?)</t></si>");
    for (auto it = si.globalMatch(strings); it.hasNext();) {
        QString value = it.next().captured(1);
        value.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        shared << value;
    }
    static const QRegularExpression cell("<c r=\"([A-Z]+[0-9]+)\"(?: s=\"([0-9]+)\")? t=\"s\"><v>([0-9]+)</v></c>");
    for (auto it = cell.globalMatch(sheet.xml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sheet.text.insert(match.captured(1), shared.value(match.captured(3).toInt()));
        sheet.style.insert(match.captured(1), match.captured(2).toInt());
    }
    return sheet;
}

// The cell formats (xf) of the workbook, in order.
QStringList cellFormats(const QString &styles)
{
    const int start = styles.indexOf("<cellXfs");
    const QString block = styles.mid(start, styles.indexOf("</cellXfs>") - start);
    QStringList formats;
    static const QRegularExpression xf("<xf [^>]*?(?:/>|>.*?</xf>)");
    for (auto it = xf.globalMatch(block); it.hasNext();)
        formats << it.next().captured(0);
    return formats;
}

QStandardItemModel *sampleModel(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 4, parent);
    model->setHorizontalHeaderLabels({"支出编号", "支出金额", "备注", "计算列"});
    const QList<QStringList> rows = {{"ZC1", "12.5", "Tom's <tea> & cake"},
                                     {"ZC2", "8", ""},
                                     {"ZC3", "1500000", "很长很长的一条中文备注文字"}};
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &text : row)
            items << new QStandardItem(text);
        items << new QStandardItem(); // a computed column with nothing behind it
        model->appendRow(items);
    }
    return model;
}

} // namespace

void tst_Export::workbookLayout()
{
    const mode_t userMask = ::umask(022);
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    QTemporaryDir dir;
    const QString file = dir.filePath("out.xlsx");
    QString error;
    QVERIFY2(XlsxExport::writeWorkbook(file, {"编号", "金额"},
                                       {{"ZC1", "12.5"}, {"ZC22", "1234567890123"}}, &error),
             qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.xlsx"});
    const Sheet sheet = readSheet(file);
    QCOMPARE(sheet.text.value("A1"), QString("编号"));
    QCOMPARE(sheet.text.value("B1"), QString("金额"));
    QCOMPARE(sheet.text.value("A2"), QString("ZC1"));
    QCOMPARE(sheet.text.value("B3"), QString("1234567890123")); // text, not a number
    // Header bold, centred, bordered; data bordered, not bold.
    const QStringList formats = cellFormats(sheet.styles);
    const QString header = formats.value(sheet.style.value("A1"));
    const QString data = formats.value(sheet.style.value("A2"));
    QVERIFY2(header.contains("horizontal=\"center\"") && header.contains("vertical=\"center\""),
             qPrintable(header));
    QVERIFY(header.contains("borderId=\"1\"") && data.contains("borderId=\"1\""));
    QVERIFY(sheet.styles.contains("<b/>"));
    QCOMPARE(header.contains("fontId=\"1\""), true);
    QCOMPARE(data.contains("fontId=\"1\""), false);
    // Header row frozen, cursor on the first data row.
    QVERIFY(sheet.xml.contains("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
    QVERIFY(sheet.xml.contains("sqref=\"A2\""));
    // Columns as wide as their longest text (the number needs 13 characters, plus a margin).
    static const QRegularExpression col("<col min=\"2\" max=\"2\" width=\"([0-9.]+)\"");
    const double width = col.match(sheet.xml).captured(1).toDouble();
    QVERIFY2(width >= 13 && width <= 17, qPrintable(QString::number(width)));
    QCOMPARE(XlsxExport::columnWidth("很长很长的一条中文备注文字"), 28.0);
}

void tst_Export::datedNamesAreFileNames_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("chinese") << QLocale(QLocale::Chinese, QLocale::China) << "支出数据导出_2026-6-17";
    QTest::newRow("slashes") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << "支出数据导出_6-17-26";
    QTest::newRow("dots") << QLocale(QLocale::German, QLocale::Germany) << "支出数据导出_17.06.26";
}

void tst_Export::datedNamesAreFileNames()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const TestHome home(QDateTime(QDate(2026, 6, 17), QTime(9, 0)), false);
    const QLocale before;
    QLocale::setDefault(locale);
    const QString name = SpreadsheetExport::withTodaysDate("支出数据导出_");
    QLocale::setDefault(before);
    QCOMPARE(name, expected);
}

void tst_Export::chosenNameGetsItsExtension_data()
{
    QTest::addColumn<QString>("typed");       // relative to the folder; empty: cancelled
    QTest::addColumn<bool>("completedExists"); // a workbook of the completed name is there
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("expected"); // relative to the folder; empty: nothing to save
    QTest::addColumn<QStringList>("questions");
    const QString replace = "out.xlsx 已存在。\n要替换它吗？";
    QTest::newRow("cancelled") << "" << false << QList<bool>{} << "" << QStringList{};
    QTest::newRow("with its extension") << "out.XLSX" << true << QList<bool>{} << "out.XLSX"
                                        << QStringList{};
    QTest::newRow("without, new file") << "out" << false << QList<bool>{} << "out.xlsx"
                                       << QStringList{};
    QTest::newRow("without, existing, kept") << "out" << true << QList<bool>{false} << ""
                                             << QStringList{replace};
    QTest::newRow("without, existing, replaced") << "out" << true << QList<bool>{true}
                                                 << "out.xlsx" << QStringList{replace};
}

void tst_Export::chosenNameGetsItsExtension()
{
    QFETCH(QString, typed);
    QFETCH(bool, completedExists);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, expected);
    QFETCH(QStringList, questions);
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    if (completedExists) {
        QFile existing(dir.filePath("out.xlsx"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    prompt.files.enqueue(typed.isEmpty() ? QString() : dir.filePath(typed));
    for (const bool answer : answers)
        prompt.answers.enqueue(answer);
    const QString chosen = SpreadsheetExport::chooseFileToSave("数据导出", dir.filePath("p.xlsx"),
                                                               "Excel 工作簿 (*.xlsx)", "xlsx");
    QCOMPARE(chosen, expected.isEmpty() ? QString() : dir.filePath(expected));
    QCOMPARE(prompt.texts(), questions);
}

void tst_Export::workbookIntoUnwritableFolder_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "missing/sub/out.xlsx";
    QTest::newRow("name taken by a folder") << "taken.xlsx";
}

void tst_Export::workbookIntoUnwritableFolder()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("taken.xlsx"));
    QString error;
    QVERIFY(!XlsxExport::writeWorkbook(dir.filePath(target), {"a"}, {{"1"}}, &error));
    QVERIFY(!error.isEmpty());
    // Nothing half-written is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"taken.xlsx"});
}

void tst_Export::exportAsksAndNumbersEachAttempt()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTableView view;
    view.setModel(sampleModel(&view));
    const QString folder = SpreadsheetExport::startFolder(home.context());
    QCOMPARE(folder, QDir::cleanPath(home.home() + "/exportdata"));

    // No: nothing happens, no number is used.
    prompt.answers.enqueue(false);
    SpreadsheetExport::ExportToExcel(home.context(), view, "支出数据导出_2026-06-17", nullptr);
    QCOMPARE(prompt.texts(), QStringList{"是否把当前信息转换为Excel表格？"});
    QVERIFY(prompt.proposedPaths.isEmpty());

    // Yes, then cancel the save dialog twice: each attempt uses up a number.
    for (int i = 0; i < 2; ++i) {
        prompt.answers.enqueue(true);
        SpreadsheetExport::ExportToExcel(home.context(), view, "支出数据导出_2026-06-17", nullptr);
    }
    QCOMPARE(prompt.proposedPaths,
             (QStringList{folder + "/支出数据导出_2026-06-17_WJ1.xlsx",
                          folder + "/支出数据导出_2026-06-17_WJ2.xlsx"}));
    QCOMPARE(prompt.texts().size(), 3); // only the questions
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_Export::exportWritesWhatTheGridShows()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTableView view;
    view.setModel(sampleModel(&view));
    view.setColumnHidden(0, true);             // hidden columns are left out
    view.horizontalHeader()->moveSection(2, 1); // the order the user sees
    QProgressBar progress;
    progress.hide();
    QTemporaryDir dir;
    const QString typed = dir.filePath("我的导出"); // typed without the extension

    prompt.answers << true << false;
    prompt.files.enqueue(typed);
    SpreadsheetExport::ExportToExcel(home.context(), view, "收入数据导出_", &progress);
    QCOMPARE(prompt.texts(), (QStringList{"是否把当前信息转换为Excel表格？", "保存成功！是否打开Excel页面？"}));
    QVERIFY(!progress.isVisible());
    QCOMPARE(progress.maximum(), 3);
    QCOMPARE(progress.value(), 3);

    const Sheet sheet = readSheet(typed + ".xlsx");
    const QStringList expected[] = {{"备注", "支出金额", "计算列"},
                                    {"Tom's <tea> & cake", "12.5", " "},
                                    {"", "8", " "},
                                    {"很长很长的一条中文备注文字", "1500000", " "}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QString ref = QString(QChar('A' + column)) + QString::number(row + 1);
            QCOMPARE(sheet.text.value(ref), expected[row][column]);
        }
    }
    QVERIFY(!sheet.text.contains("D1"));
}

void tst_Export::exportOfAnEmptyGrid()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTableView view;
    view.setModel(new QStandardItemModel(0, 3, &view));
    SpreadsheetExport::ExportToExcel(home.context(), view, "x", nullptr);
    QCOMPARE(prompt.texts(), QStringList{"没有任何数据可供导出"});
    QCOMPARE(home.scalar("select count(*) from t_sys_seq where seq_type = 'WJ'").toInt(), 0);
}

void tst_Export::exportThatCannotBeSaved()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTableView view;
    view.setModel(sampleModel(&view));
    QTemporaryDir dir;
    prompt.answers.enqueue(true);
    prompt.files.enqueue(dir.filePath("no/such/folder/out.xlsx"));
    SpreadsheetExport::ExportToExcel(home.context(), view, "x", nullptr);
    QCOMPARE(prompt.texts(), (QStringList{"是否把当前信息转换为Excel表格？", "保存失败！"}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_Export::savedWorkbookIsOpened_data()
{
    QTest::addColumn<QString>("openerExit"); // empty: no opener on the PATH
    QTest::addColumn<bool>("told");
    QTest::newRow("a program opens it") << "0" << false;
    QTest::newRow("no program for .xlsx") << "3" << true;
    QTest::newRow("the program failed") << "4" << true;
    QTest::newRow("no opener at all") << "" << true;
}

void tst_Export::savedWorkbookIsOpened()
{
    QFETCH(QString, openerExit);
    QFETCH(bool, told);
    TestHome home;
    ScriptedPrompt prompt;
    QTableView view;
    view.setModel(sampleModel(&view));
    QTemporaryDir dir;
    // A stand-in for xdg-open that notes its arguments, one per line, and exits as told.
    QVERIFY(QDir(dir.path()).mkdir("bin"));
    const QString argumentsFile = dir.filePath("arguments");
    if (!openerExit.isEmpty()) {
        QFile opener(dir.filePath("bin/xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                             "echo 'xdg-open: no method available for opening' >&2\nexit %2\n")
                         .arg(argumentsFile, openerExit)
                         .toUtf8());
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.filePath("bin")));
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });

    const QString file = dir.filePath("Tom's 帐 $(x).xlsx");
    prompt.answers << true << true;
    prompt.files.enqueue(file);
    SpreadsheetExport::ExportToExcel(home.context(), view, "x", nullptr);
    const QStringList asked{"是否把当前信息转换为Excel表格？", "保存成功！是否打开Excel页面？"};
    if (told) {
        QTRY_COMPARE_WITH_TIMEOUT(prompt.texts().size(), 3, 10000);
        QCOMPARE(prompt.texts().mid(0, 2), asked);
        QVERIFY(prompt.texts().at(2).contains("没有程序能打开它"));
        QVERIFY(prompt.texts().at(2).contains(file));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile), 10000);
        QTest::qWait(300);
        QCOMPARE(prompt.texts(), asked);
    }
    if (!openerExit.isEmpty()) {
        // The name reaches the opener whole, quotes and all, never read by a shell.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile), 10000);
        QFile arguments(argumentsFile);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(arguments.readAll()), file + "\n");
    }
}

void tst_Export::chartImage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("without extension") << "chart" << "chart.bmp";
    QTest::newRow("with extension") << "chart.bmp" << "chart.bmp";
    QTest::newRow("upper-case extension") << "chart.BMP" << "chart.BMP";
}

void tst_Export::chartImage()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TestHome home;
    ScriptedPrompt prompt;
    auto *series = new QLineSeries;
    series->append({{1, 100}, {2, 250}, {3, 180}});
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->createDefaultAxes();
    chart->setTitle("支出按时间分析");
    QChartView view(chart);
    view.resize(480, 320);
    view.show();
    QTemporaryDir dir;
    prompt.files.enqueue(dir.filePath(typed));
    QVERIFY(ChartImage::saveAnalyChart(home.context(), view, "支出按时间分析_"));
    QCOMPARE(prompt.proposedPaths,
             QStringList{SpreadsheetExport::startFolder(home.context()) + "/支出按时间分析_"});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    QImageReader reader(dir.filePath(written));
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), view.grab().size());
    QVERIFY(prompt.texts().isEmpty());
}

void tst_Export::exportsAreTheUsersAlone()
{
    const mode_t userMask = ::umask(0);
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    const auto mode = [](const QString &path) {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    TestHome home;
    ScriptedPrompt prompt;
    const QString folder = SpreadsheetExport::startFolder(home.context());
    QCOMPARE(mode(folder), 0700);

    QString error;
    QVERIFY2(XlsxExport::writeWorkbook(folder + "/out.xlsx", {"a"}, {{"1"}}, &error), qPrintable(error));
    QCOMPARE(mode(folder + "/out.xlsx"), 0600);
    // Also when it replaces a workbook that others could read.
    QVERIFY(QFile::setPermissions(folder + "/out.xlsx", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ReadOther));
    QVERIFY2(XlsxExport::writeWorkbook(folder + "/out.xlsx", {"a"}, {{"2"}}, &error), qPrintable(error));
    QCOMPARE(mode(folder + "/out.xlsx"), 0600);
    QCOMPARE(::umask(0), mode_t(0)); // the export left the process's umask as it was

    QChartView view(new QChart);
    view.resize(200, 100);
    prompt.files.enqueue(folder + "/chart.bmp");
    QVERIFY(ChartImage::saveAnalyChart(home.context(), view, "x"));
    QCOMPARE(mode(folder + "/chart.bmp"), 0600);
}

void tst_Export::chartImageCancelledOrUnwritable()
{
    TestHome home;
    ScriptedPrompt prompt;
    QChartView view(new QChart);
    view.resize(200, 100);
    QVERIFY(!ChartImage::saveAnalyChart(home.context(), view, "x"));
    QVERIFY(prompt.texts().isEmpty());
    QTemporaryDir dir;
    prompt.files.enqueue(dir.filePath("missing/chart"));
    QVERIFY(!ChartImage::saveAnalyChart(home.context(), view, "x"));
    QCOMPARE(prompt.texts(), QStringList{"保存失败！"});
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

FINANCE_TEST_OBJECT(tst_Export)
