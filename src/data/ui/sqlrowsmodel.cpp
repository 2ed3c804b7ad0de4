/*
 * Caches every row of a SQL statement in memory and serves it to Qt views as a flat table. refresh
 * reads the whole result into local lists, then swaps them in inside one model reset.
 * mapShownColumns turns the chosen column names into statement positions, which data and
 * headerData index through. Titles and export kinds are keyed by lower-case column name, so column
 * lookups ignore case.
 */
#include "data/ui/sqlrowsmodel.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/datamodule.h"

#include <QSqlQuery>
#include <QSqlRecord>

SqlRowsModel::SqlRowsModel(const DataModule &data, QObject *parent)
    : QAbstractTableModel(parent), m_data(data)
{
}

// Everything is read before the reset begins, so views never see a half-filled model while the
// query runs.
Result<> SqlRowsModel::refresh()
{
    QStringList columns;
    QList<QVariantList> rows;
    QSqlQuery query = m_data.newQuery();
    const Result<> ran = m_data.exeQuery(m_statement, query);
    if (ran) {
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        while (query.next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                row << query.value(i);
            rows << row;
        }
    }
    beginResetModel();
    // A failed run keeps the columns, so the grid keeps its titles and layout.
    if (ran)
        m_columns = columns;
    // Runs after the column list is replaced, because the positions of the shown names may have
    // moved.
    mapShownColumns();
    m_rows = rows;
    endResetModel();
    return ran;
}

void SqlRowsModel::setTitle(const QString &column, const QString &title)
{
    // Keys are lower-cased, matching how headerData and data look them up, so the case of the
    // column name does not matter.
    m_titles.insert(column.toLower(), title);
}

void SqlRowsModel::setExportKind(const QString &column, ExportValue::Kind kind)
{
    m_exportKinds.insert(column.toLower(), kind);
}

void SqlRowsModel::setShownColumns(const QStringList &columns)
{
    beginResetModel();
    m_shownNames = columns;
    mapShownColumns();
    endResetModel();
}

// For example, columns id, name, date with shown names Date, x, id give [2, 0]. A name the
// statement lacks is dropped, and a repeated name shows twice.
void SqlRowsModel::mapShownColumns()
{
    m_shown.clear();
    if (m_shownNames.isEmpty()) {
        for (int i = 0; i < m_columns.size(); ++i)
            m_shown << i;
        return;
    }
    for (const QString &name : m_shownNames) {
        const int at = columnOf(name);
        if (at >= 0)
            m_shown << at;
    }
}

void SqlRowsModel::setTodayColumn(const QString &column, const QColor &colour)
{
    m_todayColumn = column;
    m_todayColour = colour;
}

// Compares the first ten characters of the cell text with AppClock::todayText(). The result is
// false when no today column is set or the statement lacks that column.
bool SqlRowsModel::isWrittenToday(int row) const
{
    // Asked at drawing time, so that a window left open past midnight moves the colour on.
    return !m_todayColumn.isEmpty()
           && value(row, m_todayColumn).toString().left(10) == AppClock::todayText();
}

int SqlRowsModel::columnOf(const QString &column) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant SqlRowsModel::value(int row, const QString &column) const
{
    const int at = columnOf(column);
    if (row < 0 || row >= m_rows.size() || at < 0)
        return {};
    return m_rows.at(row).at(at);
}

// Does a case-sensitive prefix match on the cell text, and the first matching row wins. An empty
// value matches row 0 whenever there are rows.
int SqlRowsModel::locate(const QString &column, const QString &value) const
{
    const int at = columnOf(column);
    if (at < 0)
        return -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).at(at).toString().startsWith(value))
            return row;
    }
    return -1;
}

int SqlRowsModel::rowWith(const QString &column, const QString &value) const
{
    const int at = columnOf(column);
    if (at < 0)
        return -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).at(at).toString() == value)
            return row;
    }
    return -1;
}

int SqlRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SqlRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant SqlRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_shown.size())
        return {};
    // A column counts as an amount only when its export kind is Amount.
    const bool amount = m_exportKinds.value(m_columns.at(m_shown.at(index.column())).toLower())
                        == ExportValue::Kind::Amount;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVariant &cell = m_rows.at(index.row()).at(m_shown.at(index.column()));
        // A NULL cell shows as empty text in both the display and edit roles.
        if (cell.isNull())
            return QString();
        // Only the display role is formatted. The edit role hands back the stored value, such as
        // the number itself.
        return amount && role == Qt::DisplayRole ? QVariant(Amounts::money(cell.toDouble())) : cell;
    }
    case ExportValue::role: {
        const QString &name = m_columns.at(m_shown.at(index.column()));
        return ExportValue::of(m_exportKinds.value(name.toLower(), ExportValue::Kind::Text),
                               m_rows.at(index.row()).at(m_shown.at(index.column())));
    }
    case Qt::TextAlignmentRole:
        if (amount)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        break;
    // Background and foreground both follow isWrittenToday, so a row written today gets the colour
    // with white text.
    case Qt::BackgroundRole:
        if (isWrittenToday(index.row()))
            return m_todayColour;
        break;
    case Qt::ForegroundRole:
        if (isWrittenToday(index.row()))
            return QColor(Qt::white);
        break;
    default:
        break;
    }
    return {};
}

QVariant SqlRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString &name = m_columns.at(m_shown.at(section));
    // Shows the title that was set, or else the statement's own column name.
    return m_titles.value(name.toLower(), name);
}
