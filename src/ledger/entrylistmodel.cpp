/*
 * Holds entry rows read from a statement and hands them to views in the roles they ask for.
 * refresh runs the statement set by setStatement and swaps in the new rows inside one model reset.
 * displayText is where a row turns into column text, and data builds the display, edit, export and
 * today roles on top of it. Amount text is formatted on first use and cached per row; each refresh
 * rebuilds the cache.
 */
#include "ledger/entrylistmodel.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/exportvalue.h"
#include "data/sqliterows.h"

#include <QCoreApplication>

EntryListModel::EntryListModel(AppContext &context, EntryKind kind, QObject *parent)
    : QAbstractTableModel(parent), m_context(context), m_kind(kind), m_titles(defaultTitles(kind))
{
}

QStringList EntryListModel::defaultTitles(EntryKind kind)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("EntryListModel", text);
    };
    if (kind == EntryKind::Payout)
        return {tr("支出编号"), tr("录入时间"), tr("支出发生时间"), tr("支出科目明细"),
                tr("支出金额"), tr("支出对象"), tr("用户"), tr("备注"), tr("账户")};
    return {tr("收入编号"), tr("录入时间"), tr("收入发生时间"), tr("收入科目明细"),
            tr("收入金额"), tr("收入发起人"), tr("用户"), tr("备注"), tr("账户")};
}

void EntryListModel::setTitles(const QStringList &titles)
{
    // A list of any other length is ignored, so each column keeps a title.
    if (titles.size() != ColumnCount)
        return;
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

Result<> EntryListModel::refresh()
{
    QList<EntryRow> rows;
    const Result<> ran = SqliteRows::read(
        m_context.database().connection(), m_statement, [&rows](const SqliteRows::Row &found) {
            EntryRow row;
            row.number = found.text(NumberColumn);
            row.createdAt = found.text(CreatedColumn);
            row.date = found.text(DateColumn);
            row.fullItemName = found.text(ItemColumn);
            row.amount = found.number(AmountColumn);
            row.memberName = found.text(MemberColumn);
            row.accountName = found.text(AccountColumn);
            row.remark = found.text(RemarkColumn);
            row.purseName = found.text(PurseColumn);
            rows.append(std::move(row));
        });
    // A list that could not be read whole is not shown in part.
    if (!ran)
        rows.clear();
    // The reset runs even on failure, so views drop the old rows rather than keep showing them.
    beginResetModel();
    m_rows = std::move(rows);
    // One null string per row marks each amount as not yet formatted; the sizes must match, since
    // amountText indexes this list by row.
    m_amountTexts = QStringList(m_rows.size(), QString());
    endResetModel();
    return ran;
}

int EntryListModel::rowOfNumber(const QString &number) const
{
    // A linear scan; with duplicate numbers the first matching row is returned.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].number == number)
            return row;
    }
    return -1;
}

const QString &EntryListModel::amountText(int row) const
{
    QString &text = m_amountTexts[row];
    // Null, not empty, is the mark of a slot not yet filled.
    if (text.isNull())
        text = Amounts::money(m_rows.at(row).amount);
    return text;
}

QString EntryListModel::displayText(int row, int column) const
{
    const EntryRow &entry = m_rows.at(row);
    switch (column) {
    case NumberColumn: return entry.number;
    case CreatedColumn: return entry.createdAt;
    case DateColumn: return entry.date;
    case ItemColumn: return entry.fullItemName;
    case AmountColumn: return amountText(row);
    case MemberColumn: return entry.memberName;
    case AccountColumn: return entry.accountName;
    case RemarkColumn: return entry.remark;
    case PurseColumn:
        return entry.purseName.isEmpty()
                   ? QCoreApplication::translate("EntryListModel", "未指定")
                   : entry.purseName;
    default: return {};
    }
}

int EntryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EntryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    // Only the row is checked; a column past the last falls to displayText's default and gives
    // empty text.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        // The value behind the text: amounts as numbers, for sorting and for spreadsheets.
        if (index.column() == AmountColumn)
            return m_rows[index.row()].amount;
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return index.column() == AmountColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case ExportValue::role: {
        const EntryRow &entry = m_rows[index.row()];
        switch (index.column()) {
        case CreatedColumn: return ExportValue::of(ExportValue::Kind::DateTime, entry.createdAt);
        case DateColumn: return ExportValue::of(ExportValue::Kind::Date, entry.date);
        // The raw number, not the formatted text, so an export keeps the amount numeric.
        case AmountColumn: return entry.amount;
        default: return displayText(index.row(), index.column());
        }
    }
    case CreatedTodayRole:
        // Asked at drawing time, so that a window left open past midnight moves the colour on.
        return m_rows[index.row()].createdAt.startsWith(AppClock::todayText());
    default:
        return {};
    }
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles come from m_titles; row headers and other roles fall back to
    // the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_titles.size())
        return m_titles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
