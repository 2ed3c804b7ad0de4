/*
 * Shows the result rows of a `SqlRowsModel` in the grid and, when there are any, adds one more row
 * computed on demand that totals the `Total` columns. Per-column formats decide each cell. `Text`
 * columns pass the source data through unchanged. `Total` and `Average` columns are formatted as
 * amounts, right-aligned, and handed to export as amount values. The source's reset and header
 * signals are forwarded, so views follow each rerun of the statement. Nothing is cached: a total
 * is summed again on every request for it.
 */
#include "analysis/ui/analysistablemodel.h"

#include "analysis/analysisamounts.h"
#include "analysis/analysistr.h"
#include "data/exportvalue.h"
#include "data/ui/sqlrowsmodel.h"

#include <QFont>

AnalysisTableModel::AnalysisTableModel(SqlRowsModel *rows, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
    // The result rows are only ever replaced as a whole.
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this,
            &AnalysisTableModel::beginResetModel);
    connect(rows, &QAbstractItemModel::modelReset, this, &AnalysisTableModel::endResetModel);
    // Column titles come from the source's `headerData`, so its header changes are passed on as
    // they are.
    connect(rows, &QAbstractItemModel::headerDataChanged, this,
            &AnalysisTableModel::headerDataChanged);
}

void AnalysisTableModel::setFormat(int column, Format format)
{
    // Setting a column again replaces its format; a column never set counts as `Text`.
    m_formats.insert(column, format);
}

bool AnalysisTableModel::isTotalRow(int row) const
{
    const int results = m_rows->rowCount();
    // The total row sits one past the last result row: with 5 result rows, row 5 is the total row.
    return results > 0 && row == results;
}

int AnalysisTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Nothing to add up in an empty table.
    const int results = m_rows->rowCount();
    // With 5 result rows this gives 6.
    return results > 0 ? results + 1 : 0;
}

int AnalysisTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows->columnCount();
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_rows->headerData(section, orientation, role);
}

QVariant AnalysisTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows past the total row as well as invalid indexes.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Answered for every row, true only on the total row, so the export can tell it apart.
    if (role == ExportValue::totalRowRole)
        return isTotalRow(index.row());
    return isTotalRow(index.row()) ? totalData(index.column(), role)
                                   : rowData(index.row(), index.column(), role);
}

QVariant AnalysisTableModel::rowData(int row, int column, int role) const
{
    const QModelIndex source = m_rows->index(row, column);
    const Format format = m_formats.value(column, Format::Text);
    if (format == Format::Text)
        return source.data(role);
    // The raw value is read rather than the source's display text, so formatting starts from the
    // number itself.
    const QVariant value = source.data(Qt::EditRole);
    // A null or empty value means the month has no amount, and its cell stays blank rather than
    // being formatted as an amount.
    const bool empty = value.isNull() || value.toString().isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        if (empty)
            return QString();
        return format == Format::Total ? AnalysisAmounts::totalText(value.toDouble())
                                       : AnalysisAmounts::averageText(value.toDouble());
    case ExportValue::role:
        // The raw value goes to export tagged as an amount, whether empty or not.
        return ExportValue::of(ExportValue::Kind::Amount, value);
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Other roles, such as font or tooltip, come from the source unchanged.
    default: return source.data(role);
    }
}

double AnalysisTableModel::columnTotal(int column) const
{
    // A null value converts to 0, so months without entries add nothing. For 12.5, null and 7.5
    // the total is 20.
    double total = 0;
    for (int row = 0; row < m_rows->rowCount(); ++row)
        total += m_rows->index(row, column).data(Qt::EditRole).toDouble();
    return total;
}

QVariant AnalysisTableModel::totalData(int column, int role) const
{
    const Format format = m_formats.value(column, Format::Text);
    switch (role) {
    case Qt::DisplayRole:
        // The first column carries the label whatever its format.
        if (column == 0)
            return AnalysisTr::tr("合计");
        // An average of averages would read as an amount it is not.
        return format == Format::Total ? AnalysisAmounts::totalText(columnTotal(column))
                                       : QString();
    case Qt::TextAlignmentRole:
        return format == Format::Text ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Every cell of the total row is bold, the label included.
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // Any other role, the export value among them, is empty on this row.
    default: return {};
    }
}
