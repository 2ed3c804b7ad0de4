/*
 * Writes a Table to an .xlsx file with libxlsxwriter. writeWorkbook reserves a private temporary
 * file beside the target and builds one worksheet into it: a bold header row, then each row
 * through writeCell. writeCell picks number, date or text by the QVariant's type and reports the
 * text the cell shows. Each column is then widened by columnWidth to its longest shown text, the
 * workbook is closed, and the file is renamed over the target. Any failure returns false before
 * the rename, and the reserved file is removed when the QTemporaryFile goes out of scope.
 */
#include "data/xlsxexport.h"

#include "data/textrules.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Widths beyond this help nobody; the spreadsheet wraps nothing and the cell still holds
// the whole text.
constexpr double kMaxColumnWidth = 80.0;
// The narrowest column, which an empty text also gets.
constexpr double kMinColumnWidth = 6.0;

// Frees a workbook that was never closed; it runs only on the early failure paths of
// writeWorkbook.
struct WorkbookCloser
{
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};

QString lxwMessage(lxw_error code)
{
    return QString::fromUtf8(lxw_strerror(code));
}

struct CellFormats
{
    lxw_format *text;
    lxw_format *amount;
    lxw_format *date;
    lxw_format *dateTime;
};

lxw_datetime spreadsheetTime(const QDate &day, const QTime &time)
{
    // Milliseconds become a fraction of the second: 30 seconds and 250 ms give 30.25.
    return {day.year(), day.month(), day.day(), time.hour(), time.minute(),
            time.second() + time.msec() / 1000.0};
}

// Writes one cell as its kind; *shown gets the text the spreadsheet shows for it.
lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const QVariant &value,
                    const CellFormats &formats, QString *shown)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double amount = value.toDouble();
        if (std::isfinite(amount)) {
            // QLocale::c() omits the group separator by default; the default options turn it on.
            // So 1234.5 shows as "1,234.50", as wide as the "#,##0.00" format draws it.
            QLocale grouped = QLocale::c();
            grouped.setNumberOptions(QLocale::DefaultNumberOptions);
            *shown = grouped.toString(amount, 'f', 2);
            return worksheet_write_number(sheet, row, column, amount, formats.amount);
        }
        // No amount at all: an empty cell, not the text "nan".
        shown->clear();
        // The blank still takes the text format, so its border matches the rest of the row.
        return worksheet_write_blank(sheet, row, column, formats.text);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        *shown = value.toString();
        return worksheet_write_number(sheet, row, column, value.toDouble(), formats.text);
    case QMetaType::QDate: {
        const QDate day = value.toDate();
        // Dates before 1900 fall below the spreadsheet's date range and go out as text further
        // down.
        if (day.isValid() && day.year() >= 1900) {
            lxw_datetime when = spreadsheetTime(day, QTime(0, 0));
            *shown = day.toString(Qt::ISODate);
            return worksheet_write_datetime(sheet, row, column, &when, formats.date);
        }
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (moment.isValid() && moment.date().year() >= 1900) {
            lxw_datetime when = spreadsheetTime(moment.date(), moment.time());
            *shown = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return worksheet_write_datetime(sheet, row, column, &when, formats.dateTime);
        }
        break;
    }
    default:
        break;
    }
    // Text, and what a spreadsheet cannot hold as a number or a date (days before 1900).
    if (value.typeId() == QMetaType::QDate)
        *shown = value.toDate().toString(Qt::ISODate);
    else if (value.typeId() == QMetaType::QDateTime)
        *shown = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    else
        *shown = value.toString();
    // libxlsxwriter takes UTF-8; the byte array lives until the call has returned.
    const QByteArray text = shown->toUtf8();
    return worksheet_write_string(sheet, row, column, text.constData(), formats.text);
}

} // namespace

double XlsxExport::columnWidth(const QString &text)
{
    // Only the widest line counts. Example: a line of 30 units gives 32, with two units of margin;
    // an empty text gives 2, raised to 6; a line of 100 units is capped at 80.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, TextRules::gbkLength(line));
    return qBound(kMinColumnWidth, widest + 2.0, kMaxColumnWidth);
}

bool XlsxExport::writeWorkbook(const QString &file, const Table &table, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };

    const QFileInfo target(file);
    // Reserves a unique name in the target folder; libxlsxwriter then writes that file.
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.")
                           + target.completeBaseName() + QStringLiteral("-XXXXXX.part"));
    // The name pattern keeps the reserved file in the target's folder behind a leading dot, so the
    // rename at the end stays within that folder.
    if (!partial.open())
        return fail(partial.errorString());
    // The workbook holds the household's figures: it stays the user's alone, as the reserved
    // file is, whatever the umask.
    if (::fchmod(partial.handle(), S_IRUSR | S_IWUSR) != 0)
        return fail(QStringLiteral("the workbook could not be made private"));
    // Closed so that libxlsxwriter can write the file by its name; the QTemporaryFile object still
    // removes that name on destruction unless auto-removal is turned off.
    partial.close();
    const QByteArray partialName = QFile::encodeName(partial.fileName());

    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new_opt(partialName.constData(), &options));
    if (!workbook)
        return fail(QStringLiteral("workbook could not be created"));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), nullptr);
    if (!sheet)
        return fail(QStringLiteral("worksheet could not be added"));

    lxw_format *headerFormat = workbook_add_format(workbook.get());
    format_set_bold(headerFormat);
    format_set_border(headerFormat, LXW_BORDER_THIN);
    format_set_align(headerFormat, LXW_ALIGN_CENTER);
    format_set_align(headerFormat, LXW_ALIGN_VERTICAL_CENTER);
    // Every data format shares the thin border; nullptr gives the plain text format.
    const auto bordered = [&workbook](const char *numberFormat) {
        lxw_format *format = workbook_add_format(workbook.get());
        format_set_border(format, LXW_BORDER_THIN);
        if (numberFormat)
            format_set_num_format(format, numberFormat);
        return format;
    };
    // The order matches the fields of CellFormats: text, amount, date, date and time.
    const CellFormats formats{bordered(nullptr), bordered(amountFormat), bordered(dateFormat),
                              bordered(dateTimeFormat)};

    const QStringList &headers = table.headers;
    QList<double> widths;
    widths.reserve(headers.size());
    for (int column = 0; column < headers.size(); ++column) {
        const QByteArray text = headers[column].toUtf8();
        const lxw_error written =
            worksheet_write_string(sheet, 0, lxw_col_t(column), text.constData(), headerFormat);
        if (written != LXW_NO_ERROR)
            return fail(lxwMessage(written));
        widths << columnWidth(headers[column]);
    }

    // Data rows start at row 1, under the header. A row shorter than the header row is padded with
    // empty text, and cells beyond the header count are not written.
    for (int row = 0; row < table.rows.size(); ++row) {
        const QVariantList &cells = table.rows[row];
        for (int column = 0; column < headers.size(); ++column) {
            const QVariant value = column < cells.size() ? cells[column] : QVariant(QString());
            QString shown;
            const lxw_error written =
                writeCell(sheet, lxw_row_t(row + 1), lxw_col_t(column), value, formats, &shown);
            if (written != LXW_NO_ERROR)
                return fail(lxwMessage(written));
            // A column ends as wide as the widest of its header and its shown cell texts.
            widths[column] = qMax(widths[column], columnWidth(shown));
        }
    }

    for (int column = 0; column < widths.size(); ++column)
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), widths[column], nullptr);
    // The header stays in view while scrolling, and the cursor starts on the first data row.
    worksheet_freeze_panes(sheet, 1, 0);
    worksheet_set_selection(sheet, 1, 0, 1, 0);

    // workbook_close writes the file and frees the workbook, so the pointer is released first to
    // keep WorkbookCloser from freeing it a second time.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        return fail(lxwMessage(closed));

    // rename() replaces an existing workbook of that name in one step.
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    // If the rename fails, the finished workbook stays under its temporary name until the
    // QTemporaryFile removes it.
    if (std::rename(partialName.constData(), targetName.constData()) != 0)
        return fail(QStringLiteral("the workbook could not be moved into place"));
    // After the rename the temporary name no longer exists, so auto-removal is switched off before
    // the destructor runs.
    partial.setAutoRemove(false);
    return true;
}
