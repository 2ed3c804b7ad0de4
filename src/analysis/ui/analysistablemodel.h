#pragma once

#include <QHash>
#include <QIdentityProxyModel>

// What the grid of an analysis window shows of its result rows: totals and averages as
// amounts, right-aligned, and empty where the month has none. The export reads the same
// texts.
class AnalysisTableModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    enum class Format { Text, Total, Average };

    explicit AnalysisTableModel(QObject *parent = nullptr);

    void setFormat(int column, Format format);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QHash<int, Format> m_formats;
};
