#pragma once

#include "data/entrykind.h"
#include "data/result.h"
#include "data/sqlstatement.h"
#include "ledger/entryrow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class AppContext;

// The entries a list or query window shows: the columns of the entry list statements
// (number, time of entry, day, full category name, amount, member, account, remark, purse), filled
// by running the statement it is given. Widget-free, so the same rows feed the grid, the
// text report and the export.
class EntryListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        NumberColumn,
        CreatedColumn,
        DateColumn,
        ItemColumn,
        AmountColumn,
        MemberColumn,
        AccountColumn,
        RemarkColumn,
        PurseColumn, // the purse's name, "未指定" for none
        ColumnCount
    };
    enum Role {
        // true when the entry was typed today (its time of entry falls on today)
        CreatedTodayRole = Qt::UserRole + 1,
    };

    EntryListModel(AppContext &context, EntryKind kind, QObject *parent = nullptr);

    EntryKind kind() const { return m_kind; }
    void setStatement(const SqlStatement &statement) { m_statement = statement; }
    const SqlStatement &statement() const { return m_statement; }

    // Runs the statement again and replaces the rows. A failure is reported to the user
    // ("数据库异常！请联系软件开发者") and leaves the list empty.
    Result<> refresh();

    const EntryRow &entry(int row) const { return m_rows.at(row); }
    // Row of the entry with that number, or -1.
    int rowOfNumber(const QString &number) const;
    // The text a column shows for a row, as the grid, the report and the export show it.
    QString displayText(int row, int column) const;
    // The amount of a row as shown, formatted once and kept: the grid asks again at every
    // repaint and the report asks for every row.
    const QString &amountText(int row) const;

    static QStringList defaultTitles(EntryKind kind);
    void setTitles(const QStringList &titles);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    AppContext &m_context;
    EntryKind m_kind;
    SqlStatement m_statement;
    QList<EntryRow> m_rows;
    mutable QStringList m_amountTexts; // formatted on first use; a null string until then
    QStringList m_titles;
};
