#include "data/xlsxexport.h"

#include "data/textrules.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

namespace {

// Widths beyond this help nobody; the spreadsheet wraps nothing and the cell still holds
// the whole text.
constexpr double kMaxColumnWidth = 80.0;
constexpr double kMinColumnWidth = 6.0;

struct WorkbookCloser
{
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};

QString lxwMessage(lxw_error code)
{
    return QString::fromUtf8(lxw_strerror(code));
}

} // namespace

double XlsxExport::columnWidth(const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, TextRules::gbkLength(line));
    return qBound(kMinColumnWidth, widest + 2.0, kMaxColumnWidth);
}

bool XlsxExport::writeWorkbook(const QString &file, const QStringList &headers,
                               const QList<QStringList> &rows, QString *error)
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
    if (!partial.open())
        return fail(partial.errorString());
    // The workbook holds the household's figures: it stays the user's alone, as the reserved
    // file is, whatever the umask.
    if (::fchmod(partial.handle(), S_IRUSR | S_IWUSR) != 0)
        return fail(QStringLiteral("the workbook could not be made private"));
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
    lxw_format *cellFormat = workbook_add_format(workbook.get());
    format_set_border(cellFormat, LXW_BORDER_THIN);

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

    for (int row = 0; row < rows.size(); ++row) {
        const QStringList &cells = rows[row];
        for (int column = 0; column < headers.size(); ++column) {
            const QString value = column < cells.size() ? cells[column] : QString();
            const QByteArray text = value.toUtf8();
            const lxw_error written = worksheet_write_string(
                sheet, lxw_row_t(row + 1), lxw_col_t(column), text.constData(), cellFormat);
            if (written != LXW_NO_ERROR)
                return fail(lxwMessage(written));
            widths[column] = qMax(widths[column], columnWidth(value));
        }
    }

    for (int column = 0; column < widths.size(); ++column)
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), widths[column], nullptr);
    // The header stays in view while scrolling, and the cursor starts on the first data row.
    worksheet_freeze_panes(sheet, 1, 0);
    worksheet_set_selection(sheet, 1, 0, 1, 0);

    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        return fail(lxwMessage(closed));

    // rename() replaces an existing workbook of that name in one step.
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    if (std::rename(partialName.constData(), targetName.constData()) != 0)
        return fail(QStringLiteral("the workbook could not be moved into place"));
    partial.setAutoRemove(false);
    return true;
}
