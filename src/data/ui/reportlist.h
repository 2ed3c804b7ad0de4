#pragma once

#include <QTreeWidget>

// The report-style list of the warning and task windows: one row per item with a caption and
// sub-items, rows striped sky blue and white by position, and a click on a column header
// sorting by that column (case-insensitive; amounts by value), each click the other way round,
// the first one descending. A text cut off by its column ends in "…" and shows whole as the
// cell's tooltip.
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
    // Shows an amount in a cell the way every amount is shown (Amounts::money, with "￥" in
    // front when yuanSign), right-aligned, and sorted by its value rather than its text.
    static void setAmount(QTreeWidgetItem *item, int column, double amount, bool yuanSign = false);

    void sortByColumn(int column);
    // Widens every column but the last to its caption and its widest cell, up to maxWidth
    // (what is wider ends in "…"); the last one takes the rest.
    void fitColumns(int maxWidth = 320);
    // The whole text of the cell when its column cuts it off, else empty text.
    QString cutText(const QModelIndex &index) const;

    static QColor stripeColour();

protected:
    bool viewportEvent(QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;

private:
    bool m_descending = true;
};
