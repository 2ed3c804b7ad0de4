/*
 * Tests the spreadsheet and chart exports. Workbooks are written either by
 * XlsxExport::writeWorkbook or by SpreadsheetExport::ExportToExcel from a QTableView, then read
 * back with WorkbookSheet to check cell text, kinds, number formats, styles, layout and file
 * modes. Every user choice comes from a ScriptedPrompt filled before the call: its answers queue
 * gives the yes/no replies in order, and its files queue gives the names picked in save dialogs.
 * An empty entry or an empty queue means cancel. Afterwards, texts() lists the messages shown and
 * proposedPaths lists the names offered. Tests that change the umask, PATH or default locale put
 * them back.
 */
#include "tst_export.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/workbookreader.h"

#include "data/exportvalue.h"
#include "data/ui/chartimage.h"
#include "data/ui/exporttoexcel.h"
#include "data/xlsxexport.h"

#include <QChart>
#include <QChartView>
#include <QDate>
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

// Lets the Kind enum sit in a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(WorkbookSheet::Cell::Kind)

namespace {

// Builds a four-column grid of three rows whose last column is an empty item. The remarks include
// XML-special characters, an empty string and a long Chinese text.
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
    // Pins the umask to 022 for this test, and the guard restores the caller's mask however the
    // test ends.
    const mode_t userMask = ::umask(022);
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    QTemporaryDir dir;
    const QString file = dir.filePath("out.xlsx");
    QString error;
    QVERIFY2(XlsxExport::writeWorkbook(file, {{"编号", "金额"},
                                              {{"ZC1", "12.5"}, {"ZC22", "1234567890123"}}},
                                       &error),
             qPrintable(error));
    // Only out.xlsx is left in the folder, hidden files included, so no temporary file from the
    // write remains.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.xlsx"});
    const WorkbookSheet sheet = WorkbookSheet::read(file);
    QCOMPARE(sheet.text("A1"), QString("编号"));
    QCOMPARE(sheet.text("B1"), QString("金额"));
    QCOMPARE(sheet.text("A2"), QString("ZC1"));
    // A long digit string passed as text comes back as text, not as a number.
    QCOMPARE(sheet.text("B3"), QString("1234567890123")); // text stays text
    // Header bold, centred, bordered; data bordered, not bold.
    const QStringList formats = sheet.cellFormats();
    // A cell's style value indexes the list of cell formats, giving the attributes of that cell's
    // format.
    const QString header = formats.value(sheet.cells.value("A1").style);
    const QString data = formats.value(sheet.cells.value("A2").style);
    QVERIFY2(header.contains("horizontal=\"center\"") && header.contains("vertical=\"center\""),
             qPrintable(header));
    QVERIFY(header.contains("borderId=\"1\"") && data.contains("borderId=\"1\""));
    QVERIFY(sheet.styles.contains("<b/>"));
    // The styles hold a bold font, and only the header cell points at font 1.
    QCOMPARE(header.contains("fontId=\"1\""), true);
    QCOMPARE(data.contains("fontId=\"1\""), false);
    // Header row frozen, cursor on the first data row.
    QVERIFY(sheet.xml.contains("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
    QVERIFY(sheet.xml.contains("sqref=\"A2\""));
    // Columns as wide as their longest text (the number needs 13 characters, plus a margin).
    static const QRegularExpression col("<col min=\"2\" max=\"2\" width=\"([0-9.]+)\"");
    const double width = col.match(sheet.xml).captured(1).toDouble();
    // The 13 characters of the number, plus up to 4 more for the margin.
    QVERIFY2(width >= 13 && width <= 17, qPrintable(QString::number(width)));
    // Thirteen Chinese characters come to a width of 28.0.
    QCOMPARE(XlsxExport::columnWidth("很长很长的一条中文备注文字"), 28.0);
}

void tst_Export::cellsKeepTheirKind_data()
{
    using Kind = WorkbookSheet::Cell::Kind;
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("format");
    // Spreadsheet dates are serial day counts from the base day in this line, so march1 is the
    // number the same day must come out as.
    const double march1 = QDate(1899, 12, 30).daysTo(QDate(2026, 3, 1));
    QTest::newRow("text") << QVariant("ZC12") << Kind::Text << "ZC12" << 0.0 << "General";
    // A digit string stays text and keeps its leading zeros.
    QTest::newRow("digits as text") << QVariant("007") << Kind::Text << "007" << 0.0 << "General";
    QTest::newRow("amount") << QVariant(22935.2) << Kind::Number << "" << 22935.2 << "#,##0.00";
    QTest::newRow("negative amount") << QVariant(-215.45) << Kind::Number << "" << -215.45
                                     << "#,##0.00";
    // A double gets the two-decimal format even when whole, as 1e9 shows, while the qlonglong 42
    // gets General. The format follows the type, not the value.
    QTest::newRow("large amount") << QVariant(1e9) << Kind::Number << "" << 1e9 << "#,##0.00";
    QTest::newRow("whole number") << QVariant(qlonglong(42)) << Kind::Number << "" << 42.0
                                  << "General";
    QTest::newRow("day") << QVariant(QDate(2026, 3, 1)) << Kind::Number << "" << march1
                         << "yyyy-mm-dd";
    // 18:00 is three quarters of a day, hence march1 + 0.75.
    QTest::newRow("moment") << QVariant(QDateTime(QDate(2026, 3, 1), QTime(18, 0)))
                            << Kind::Number << "" << march1 + 0.75 << "yyyy-mm-dd hh:mm:ss";
    // Spreadsheets count days from 1900: an earlier day stays readable as text.
    QTest::newRow("day before 1900") << QVariant(QDate(1899, 12, 31)) << Kind::Text
                                     << "1899-12-31" << 0.0 << "General";
    // An empty string and a NaN double both give a blank cell.
    QTest::newRow("empty") << QVariant(QString()) << Kind::Blank << "" << 0.0 << "General";
    QTest::newRow("no amount") << QVariant(qQNaN()) << Kind::Blank << "" << 0.0 << "General";
}

void tst_Export::cellsKeepTheirKind()
{
    QFETCH(QVariant, value);
    QFETCH(WorkbookSheet::Cell::Kind, kind);
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(QString, format);
    QTemporaryDir dir;
    const QString file = dir.filePath("out.xlsx");
    QString error;
    // One header cell and a single one-cell data row, so the value under test lands in A2.
    QVERIFY2(XlsxExport::writeWorkbook(file, {{"列"}, {{value}}}, &error), qPrintable(error));
    const WorkbookSheet sheet = WorkbookSheet::read(file);
    QVERIFY(sheet.cells.contains("A2"));
    const WorkbookSheet::Cell cell = sheet.cells.value("A2");
    QCOMPARE(cell.kind, kind);
    QCOMPARE(cell.text, text);
    // Doubles are compared within 1e-9, and on failure the message shows the read number to 17
    // significant digits.
    QVERIFY2(qAbs(cell.number - number) < 1e-9, qPrintable(QString::number(cell.number, 'g', 17)));
    QCOMPARE(sheet.numberFormat("A2"), format);
    // Every data cell is bordered, whatever it holds.
    QVERIFY(sheet.cellFormats().value(cell.style).contains("borderId=\"1\""));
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
    // Keeps the default locale so it can be restored before QCOMPARE. QCOMPARE returns on failure
    // and would otherwise leave the test locale in place for later tests.
    const QLocale before;
    QLocale::setDefault(locale);
    // The date comes from the fixed moment given to TestHome and the layout from the default
    // locale. The US short date's slashes come out as dashes, while the German dots stay.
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
    // A name typed with the extension, in any letter case, is returned as typed and nothing is
    // asked, even though out.xlsx exists.
    QTest::newRow("with its extension") << "out.XLSX" << true << QList<bool>{} << "out.XLSX"
                                        << QStringList{};
    QTest::newRow("without, new file") << "out" << false << QList<bool>{} << "out.xlsx"
                                       << QStringList{};
    // Without the extension the name gets .xlsx. If that file exists, the replace question is
    // asked, and a No gives an empty result.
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
        // Opening for writing creates an empty out.xlsx, and the file is closed when it leaves the
        // block.
        QFile existing(dir.filePath("out.xlsx"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    // An empty typed name enqueues a null string, which chooseFileToSave treats as cancelled by
    // returning an empty name.
    prompt.files.enqueue(typed.isEmpty() ? QString() : dir.filePath(typed));
    for (const bool answer : answers)
        prompt.answers.enqueue(answer);
    const QString chosen = SpreadsheetExport::chooseFileToSave("数据导出", dir.filePath("p.xlsx"),
                                                               "Excel 工作簿 (*.xlsx)", {"xlsx"});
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
    // The folder named taken.xlsx blocks that row's target and must be the only entry left for
    // either row.
    QVERIFY(QDir(dir.path()).mkdir("taken.xlsx"));
    QString error;
    // Failure is reported both by the false result and by a non-empty error.
    QVERIFY(!XlsxExport::writeWorkbook(dir.filePath(target), {{"a"}, {{"1"}}}, &error));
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
    // Exports start in exportdata under the test home.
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
    // Each attempt past the question proposes the base name with the next WJ number, so two
    // cancelled dialogs use up WJ1 and WJ2.
    QCOMPARE(prompt.proposedPaths,
             (QStringList{folder + "/支出数据导出_2026-06-17_WJ1.xlsx",
                          folder + "/支出数据导出_2026-06-17_WJ2.xlsx"}));
    // One question per call and no other message.
    QCOMPARE(prompt.texts().size(), 3); // only the questions
    // Cancelled attempts write nothing into the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_Export::exportWritesWhatTheGridShows()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTableView view;
    view.setModel(sampleModel(&view));
    view.setColumnHidden(0, true);             // hidden columns are left out
    // moveSection works on visual positions: the order 0,1,2,3 becomes 0,2,1,3. With column 0
    // hidden, the workbook gets 备注, 支出金额, 计算列.
    view.horizontalHeader()->moveSection(2, 1); // the order the user sees
    QProgressBar progress;
    progress.hide();
    QTemporaryDir dir;
    const QString typed = dir.filePath("我的导出"); // typed without the extension

    // Yes to exporting, then No to opening the saved workbook.
    prompt.answers << true << false;
    prompt.files.enqueue(typed);
    SpreadsheetExport::ExportToExcel(home.context(), view, "收入数据导出_", &progress);
    QCOMPARE(prompt.texts(), (QStringList{"是否把当前信息转换为Excel表格？", "保存成功！是否打开Excel页面？"}));
    // The bar stays hidden, with its maximum and value both at the three data rows.
    QVERIFY(!progress.isVisible());
    QCOMPARE(progress.maximum(), 3);
    QCOMPARE(progress.value(), 3);

    const WorkbookSheet sheet = WorkbookSheet::read(typed + ".xlsx");
    // The empty computed column comes out as a single space, while the empty remark stays empty.
    const QStringList expected[] = {{"备注", "支出金额", "计算列"},
                                    {"Tom's <tea> & cake", "12.5", " "},
                                    {"", "8", " "},
                                    {"很长很长的一条中文备注文字", "1500000", " "}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QString ref = QString(QChar('A' + column)) + QString::number(row + 1);
            QCOMPARE(sheet.text(ref), expected[row][column]);
        }
    }
    // Only the three visible columns are written.
    QVERIFY(!sheet.cells.contains("D1"));
}

void tst_Export::exportKeepsNumbersAndLeavesTotalsOut()
{
    TestHome home;
    ScriptedPrompt prompt;
    auto *model = new QStandardItemModel(0, 3);
    model->setHorizontalHeaderLabels({"支出发生时间", "支出金额", "备注"});
    const auto row = [model](const QVariantList &values, bool total) {
        QList<QStandardItem *> items;
        for (const QVariant &value : values) {
            auto *item = new QStandardItem(value.toString());
            // The grid shows grouped text; the export asks for the value.
            item->setData(value.typeId() == QMetaType::Double
                              ? QVariant(QLocale::c().toString(value.toDouble(), 'f', 2))
                              : value,
                          Qt::DisplayRole);
            // ExportValue::role carries the raw value the workbook receives, and totalRowRole
            // marks the row that is left out of it.
            item->setData(value, ExportValue::role);
            item->setData(total, ExportValue::totalRowRole);
            items << item;
        }
        model->appendRow(items);
    };
    row({QDate(2026, 3, 1), 1234.5, "午餐"}, false);
    row({QDate(2026, 3, 2), 0.1, ""}, false);
    row({QDate(2026, 3, 3), 0.2, "Tom's"}, false);
    // Marked as a total, and its 1234.8 equals the three amounts above added together.
    row({"合计", 1234.8, ""}, true);
    QTableView view;
    view.setModel(model);
    // Created without a parent and handed to the view here, so the view deletes it.
    model->setParent(&view);
    QTemporaryDir dir;
    prompt.answers << true << false;
    prompt.files.enqueue(dir.filePath("out.xlsx"));
    SpreadsheetExport::ExportToExcel(home.context(), view, "x", nullptr);

    const WorkbookSheet sheet = WorkbookSheet::read(dir.filePath("out.xlsx"));
    // The total row is the spreadsheet's to make: a SUM over the column finds each amount once.
    QCOMPARE(sheet.column("B", 2), (QStringList{"B2", "B3", "B4"}));
    double sum = 0;
    for (const QString &ref : sheet.column("B", 2)) {
        QCOMPARE(sheet.cells.value(ref).kind, WorkbookSheet::Cell::Kind::Number);
        QCOMPARE(sheet.numberFormat(ref), QString("#,##0.00"));
        sum += sheet.cells.value(ref).number;
    }
    // 1234.5 + 0.1 + 0.2 is checked with QCOMPARE's fuzzy double comparison, so rounding in the
    // running sum does not fail it.
    QCOMPARE(sum, 1234.8);
    QCOMPARE(sheet.numberFormat("A2"), QString("yyyy-mm-dd"));
    // The third row's day arrives as a spreadsheet serial number, not as text.
    QCOMPARE(sheet.cells.value("A4").number, double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 3))));
    QCOMPARE(sheet.text("C4"), QString("Tom's"));
    QVERIFY(!sheet.cells.contains("A5"));
}

void tst_Export::exportOfAnEmptyGrid()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTableView view;
    view.setModel(new QStandardItemModel(0, 3, &view));
    // No answer is queued, because an empty grid is refused before the export question is asked.
    SpreadsheetExport::ExportToExcel(home.context(), view, "x", nullptr);
    QCOMPARE(prompt.texts(), QStringList{"没有任何数据可供导出"});
    // t_sys_seq holds no WJ row, so no file number was taken.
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
    // A path under folders that do not exist, so the write fails after the user said yes.
    prompt.files.enqueue(dir.filePath("no/such/folder/out.xlsx"));
    SpreadsheetExport::ExportToExcel(home.context(), view, "x", nullptr);
    QCOMPARE(prompt.texts(), (QStringList{"是否把当前信息转换为Excel表格？", "保存失败！"}));
    // Nothing, not even a partial file, is left in the folder.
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
    // For the no-opener row no script is written, so PATH leads only to an empty bin folder.
    if (!openerExit.isEmpty()) {
        QFile opener(dir.filePath("bin/xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The script appends each argument on its own line to the arguments file, writes a
        // complaint on stderr and exits with the row's code.
        opener.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                             "echo 'xdg-open: no method available for opening' >&2\nexit %2\n")
                         .arg(argumentsFile, openerExit)
                         .toUtf8());
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // PATH holds only the test's bin folder, so no other xdg-open can be found, and the guard
    // restores the old PATH.
    qputenv("PATH", QFile::encodeName(dir.filePath("bin")));
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });

    // The name holds a quote, spaces, Chinese and $(x), each of which a shell would change or
    // split.
    const QString file = dir.filePath("Tom's 帐 $(x).xlsx");
    // Yes to exporting, yes to opening.
    prompt.answers << true << true;
    prompt.files.enqueue(file);
    SpreadsheetExport::ExportToExcel(home.context(), view, "x", nullptr);
    const QStringList asked{"是否把当前信息转换为Excel表格？", "保存成功！是否打开Excel页面？"};
    if (told) {
        // Polled for up to 10 seconds, since the opener's outcome may arrive after ExportToExcel
        // returns. The third message must name the file.
        QTRY_COMPARE_WITH_TIMEOUT(prompt.texts().size(), 3, 10000);
        QCOMPARE(prompt.texts().mid(0, 2), asked);
        QVERIFY(prompt.texts().at(2).contains("没有程序能打开它"));
        QVERIFY(prompt.texts().at(2).contains(file));
    } else {
        // With a zero exit, the test first waits for the script to have run. It then allows 300 ms
        // for any late message before checking that only the two questions were asked.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile), 10000);
        QTest::qWait(300);
        QCOMPARE(prompt.texts(), asked);
    }
    if (!openerExit.isEmpty()) {
        // The name reaches the opener whole, quotes and all, never read by a shell.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile), 10000);
        QFile arguments(argumentsFile);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        // Exactly one line, so the whole file name arrived as a single argument.
        QCOMPARE(QString::fromUtf8(arguments.readAll()), file + "\n");
    }
}

void tst_Export::chartImage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("without extension") << "chart" << "chart.png" << QByteArray("png");
    QTest::newRow("png") << "chart.png" << "chart.png" << QByteArray("png");
    QTest::newRow("bitmap") << "chart.bmp" << "chart.bmp" << QByteArray("bmp");
    QTest::newRow("upper-case bitmap") << "chart.BMP" << "chart.BMP" << QByteArray("bmp");
    // Another extension is no image type: the name gets the default one after it.
    QTest::newRow("other extension") << "chart.jpg" << "chart.jpg.png" << QByteArray("png");
}

void tst_Export::chartImage()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    TestHome home;
    ScriptedPrompt prompt;
    // A solid-colour 1600×900 image, so both the saved size and the colour at the centre can be
    // checked.
    QImage drawn(1600, 900, QImage::Format_RGB32);
    drawn.fill(Qt::darkCyan);
    int draws = 0;
    QTemporaryDir dir;
    prompt.files.enqueue(dir.filePath(typed));
    // The draw callback counts its calls, and the chart must be drawn exactly once.
    QVERIFY(ChartImage::saveAnalyChart(home.context(), [&] { ++draws; return drawn; },
                                       "支出按时间分析_"));
    // The proposed name is the start folder plus the prefix, with no extension.
    QCOMPARE(prompt.proposedPaths,
             QStringList{SpreadsheetExport::startFolder(home.context()) + "/支出按时间分析_"});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    QImageReader reader(dir.filePath(written));
    // The saved file must read back in the expected format, at the drawn size and with the fill
    // colour at its centre.
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), drawn.size());
    QCOMPARE(image.pixelColor(800, 450), QColor(Qt::darkCyan));
    QCOMPARE(draws, 1);
    QVERIFY(prompt.texts().isEmpty());
}

void tst_Export::exportsAreTheUsersAlone()
{
    // With umask 0, any group or other bit in a new file would show, and the guard restores the
    // caller's mask.
    const mode_t userMask = ::umask(0);
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    const auto mode = [](const QString &path) {
        struct stat info = {};
        // Permission bits of the path, or -1 when stat fails.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    TestHome home;
    ScriptedPrompt prompt;
    const QString folder = SpreadsheetExport::startFolder(home.context());
    // The export folder is created for the owner only.
    QCOMPARE(mode(folder), 0700);

    QString error;
    QVERIFY2(XlsxExport::writeWorkbook(folder + "/out.xlsx", {{"a"}, {{"1"}}}, &error), qPrintable(error));
    QCOMPARE(mode(folder + "/out.xlsx"), 0600);
    // Also when it replaces a workbook that others could read.
    QVERIFY(QFile::setPermissions(folder + "/out.xlsx", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ReadOther));
    QVERIFY2(XlsxExport::writeWorkbook(folder + "/out.xlsx", {{"a"}, {{"2"}}}, &error), qPrintable(error));
    QCOMPARE(mode(folder + "/out.xlsx"), 0600);
    QCOMPARE(::umask(0), mode_t(0)); // the export left the process's umask as it was

    const auto picture = [] {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    // The chart saved as a bitmap gets the same owner-only mode as the workbook.
    prompt.files.enqueue(folder + "/chart.bmp");
    QVERIFY(ChartImage::saveAnalyChart(home.context(), picture, "x"));
    QCOMPARE(mode(folder + "/chart.bmp"), 0600);
}

void tst_Export::chartImageCancelledOrUnwritable()
{
    TestHome home;
    ScriptedPrompt prompt;
    int draws = 0;
    const auto picture = [&draws] {
        ++draws;
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    // An empty files queue cancels the save dialog. The call returns false, shows no message and
    // never calls the picture callback.
    QVERIFY(!ChartImage::saveAnalyChart(home.context(), picture, "x"));
    QVERIFY(prompt.texts().isEmpty());
    QCOMPARE(draws, 0); // nothing drawn for a cancelled save
    QTemporaryDir dir;
    // A folder that does not exist makes the write fail with a message and leaves nothing in the
    // folder.
    prompt.files.enqueue(dir.filePath("missing/chart"));
    QVERIFY(!ChartImage::saveAnalyChart(home.context(), picture, "x"));
    QCOMPARE(prompt.texts(), QStringList{"保存失败！"});
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

FINANCE_TEST_OBJECT(tst_Export)
