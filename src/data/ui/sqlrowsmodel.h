#pragma once

#include "data/exportvalue.h"
#include "data/result.h"
#include "data/sqlstatement.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

class DataModule;

// The rows of a list statement, read completely on every refresh, so that locating a row
// never depends on how far a grid has scrolled and no statement stays open on the ledger.
// Rows written today (a date column that falls on today) carry a background colour.
class SqlRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SqlRowsModel(const DataModule &data, QObject *parent = nullptr);

    void setStatement(const SqlStatement &statement) { m_statement = statement; }
    const SqlStatement &statement() const { return m_statement; }

    // Runs the statement again. A failure is reported ("数据库异常！请联系软件开发者") and
    // leaves the list empty.
    Result<> refresh();

    void setTitle(const QString &column, const QString &title);
    // The columns the grid shows, in this order; all columns of the statement when empty.
    // value() reads every column of the statement, shown or not.
    void setShownColumns(const QStringList &columns);
    // How a workbook holds the cells of the column (ExportValue::role); text when not set.
    // A column of amounts is also shown the way every amount is (Amounts::money), right-aligned;
    // its edit role keeps the number.
    void setExportKind(const QString &column, ExportValue::Kind kind);
    // Rows whose column (a date or date-time text) falls on today are painted in colour.
    void setTodayColumn(const QString &column, const QColor &colour);
    bool isWrittenToday(int row) const;

    int columnOf(const QString &column) const; // -1 when the statement has no such column
    QVariant value(int row, const QString &column) const;
    // The first row whose column text begins with value, or -1.
    int locate(const QString &column, const QString &value) const;
    // The first row whose column text is value, or -1.
    int rowWith(const QString &column, const QString &value) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void mapShownColumns();

    const DataModule &m_data;
    SqlStatement m_statement;
    QStringList m_columns;
    QStringList m_shownNames;
    QList<int> m_shown; // statement column of each grid column
    QList<QVariantList> m_rows;
    QHash<QString, QString> m_titles;
    QHash<QString, ExportValue::Kind> m_exportKinds; // by lower-case column name
    QString m_todayColumn;
    QColor m_todayColour;
};
