#pragma once

#include <QTreeWidget>

// The report-style list of the warning and task windows: one row per item with a caption and
// sub-items, rows striped sky blue and white by position, and a click on a column header
// sorting by that column (case-insensitive), each click the other way round, the first one
// descending.
class ReportList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ReportList(QWidget *parent = nullptr);

    // Column captions with their widths (0 keeps the default width).
    void setColumns(const QList<QPair<QString, int>> &columns);
    // A row of texts, the caption first; an empty text is shown as a single space.
    QTreeWidgetItem *addRow(const QStringList &texts, const QIcon &icon = QIcon());
    QStringList rowTexts(int row) const;

    void sortByColumn(int column);

    static QColor stripeColour();

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;

private:
    bool m_descending = true;
};
