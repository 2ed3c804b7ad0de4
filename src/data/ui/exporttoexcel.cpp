#include "data/ui/exporttoexcel.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/datatr.h"
#include "data/exportvalue.h"
#include "data/privatefiles.h"
#include "data/settingfolders.h"
#include "data/ui/fileopener.h"
#include "data/ui/prompt.h"
#include "data/xlsxexport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QProgressBar>
#include <QTableView>

namespace {

// The wait cursor for as long as the export works, also when it returns early.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
    void release()
    {
        if (m_active)
            QApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

// The model columns the view shows, in the order the user sees them.
QList<int> shownColumns(const QTableView &view)
{
    const QHeaderView *header = view.horizontalHeader();
    const int count = view.model()->columnCount();
    QList<int> columns;
    for (int visual = 0; visual < count; ++visual) {
        const int logical = header ? header->logicalIndex(visual) : visual;
        if (logical >= 0 && !view.isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

// The cell as the model hands it to a workbook, else the text the grid shows. A column with
// no data behind it (a computed one) still gets a bordered cell.
QVariant cellValue(const QModelIndex &index)
{
    const QVariant value = index.data(ExportValue::role);
    if (value.isValid())
        return value;
    const QVariant shown = index.data(Qt::DisplayRole);
    return shown.isValid() ? shown.toString() : QStringLiteral(" ");
}

} // namespace

QString SpreadsheetExport::withTodaysDate(const QString &prefix)
{
    QString date = QLocale().toString(AppClock::today(), QLocale::ShortFormat);
    for (const QChar forbidden : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        date.replace(forbidden, QLatin1Char('-'));
    return prefix + date;
}

QString SpreadsheetExport::chooseFileToSave(const QString &title, const QString &proposedPath,
                                            const QString &filter, const QStringList &extensions)
{
    Prompt &prompt = Prompt::instance();
    const QString chosen = prompt.saveFile(title, proposedPath, filter);
    if (chosen.isEmpty() || extensions.isEmpty()
        || extensions.contains(QFileInfo(chosen).suffix(), Qt::CaseInsensitive))
        return chosen;
    // The dialog's question about replacing was about the name without the extension.
    const QString completed = chosen + QLatin1Char('.') + extensions.first();
    if (QFileInfo::exists(completed)
        && !prompt.ask(Messages::systemTitle(),
                       DataTr::tr("%1 已存在。\n要替换它吗？").arg(QFileInfo(completed).fileName())))
        return {};
    return completed;
}

QString SpreadsheetExport::startFolder(const AppContext &context)
{
    QString folder = context.session().exportFolder;
    if (folder.isEmpty())
        folder = SettingFolders::exportFolder(context.settings(), context.paths());
    PrivateFiles::makeFolder(folder);
    return QDir::cleanPath(folder);
}

void SpreadsheetExport::ExportToExcel(AppContext &context, const QTableView &view,
                                      const QString &fileNamePrefix, QProgressBar *progress)
{
    Prompt &prompt = Prompt::instance();
    const QAbstractItemModel *model = view.model();
    if (!model || model->rowCount() == 0) {
        prompt.info(Messages::systemTitle(), DataTr::tr("没有任何数据可供导出"));
        return;
    }
    if (!prompt.ask(Messages::systemTitle(), DataTr::tr("是否把当前信息转换为Excel表格？")))
        return;

    WaitCursor waitCursor;
    const QList<int> columns = shownColumns(view);
    QStringList headers;
    for (int column : columns)
        headers << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();

    // The rows are read from the model, not through the view, so the grid's current row
    // stays where it is and the window is not repainted while the export runs.
    const int rowCount = model->rowCount();
    if (progress) {
        progress->setRange(0, rowCount);
        progress->setValue(0);
        progress->setVisible(true);
    }
    XlsxExport::Table table{headers, {}};
    table.rows.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        // A total row is the spreadsheet's to compute: kept, it would be counted twice by
        // every sum over the column.
        if (!model->index(row, 0).data(ExportValue::totalRowRole).toBool()) {
            QVariantList cells;
            cells.reserve(columns.size());
            for (int column : columns)
                cells << cellValue(model->index(row, column));
            table.rows << cells;
        }
        if (progress)
            progress->setValue(row + 1);
    }
    if (progress)
        progress->setVisible(false);

    // The file number is drawn whether or not the user goes on to save.
    const QString number = prompt.valueOr(context.sequence().CreateSequSEQ(QStringLiteral("WJ")));
    const QString proposed = startFolder(context) + QLatin1Char('/') + fileNamePrefix
                             + QLatin1Char('_') + number + QStringLiteral(".xlsx");
    waitCursor.release();
    const QString file = chooseFileToSave(DataTr::tr("数据导出"), proposed, DataTr::tr("Excel 工作簿 (*.xlsx)"),
                                          {QStringLiteral("xlsx")});
    if (file.isEmpty())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = XlsxExport::writeWorkbook(file, table);
    QApplication::restoreOverrideCursor();
    if (!saved) {
        prompt.error(Messages::systemTitle(), DataTr::tr("保存失败！"));
        return;
    }
    if (prompt.ask(Messages::systemTitle(), DataTr::tr("保存成功！是否打开Excel页面？")))
        FileOpener::openWithDesktop(file);
}
