#pragma once

#include <QAbstractTableModel>
#include <QHash>

class SqlRowsModel;

// What the grid of an analysis window shows of its result rows: totals and averages as
// amounts, right-aligned, and empty where the month has none; under the rows a "合计" row
// that adds up the total columns. The export reads the amounts as numbers and leaves the
// "合计" row to the spreadsheet.
class AnalysisTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Format { Text, Total, Average };

    explicit AnalysisTableModel(SqlRowsModel *rows, QObject *parent = nullptr);

    void setFormat(int column, Format format);
    // Whether the row is the "合计" row.
    bool isTotalRow(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant rowData(int row, int column, int role) const;
    QVariant totalData(int column, int role) const;
    double columnTotal(int column) const;

    SqlRowsModel *m_rows;
    QHash<int, Format> m_formats;
};
