#include "data/ui/reportlist.h"

#include <QHeaderView>
#include <QPainter>

#include <algorithm>

ReportList::ReportList(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ReportList::sortByColumn);
}

QColor ReportList::stripeColour()
{
    return QColor(166, 202, 240);
}

void ReportList::setColumns(const QList<QPair<QString, int>> &columns)
{
    QStringList captions;
    for (const auto &column : columns)
        captions << column.first;
    setColumnCount(int(captions.size()));
    setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].second > 0)
            setColumnWidth(i, columns[i].second);
    }
}

QTreeWidgetItem *ReportList::addRow(const QStringList &texts, const QIcon &icon)
{
    auto *item = new QTreeWidgetItem(this);
    for (int column = 0; column < texts.size(); ++column)
        item->setText(column, texts[column].isEmpty() ? QStringLiteral(" ") : texts[column]);
    if (!icon.isNull())
        item->setIcon(0, icon);
    return item;
}

QStringList ReportList::rowTexts(int row) const
{
    QStringList texts;
    if (const QTreeWidgetItem *item = topLevelItem(row)) {
        for (int column = 0; column < columnCount(); ++column)
            texts << item->text(column);
    }
    return texts;
}

void ReportList::sortByColumn(int column)
{
    QList<QTreeWidgetItem *> items;
    while (topLevelItemCount() > 0)
        items << takeTopLevelItem(0);
    const bool descending = m_descending;
    std::stable_sort(items.begin(), items.end(),
                     [column, descending](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
                         const int order = a->text(column).compare(b->text(column), Qt::CaseInsensitive);
                         return descending ? order > 0 : order < 0;
                     });
    addTopLevelItems(items);
    m_descending = !m_descending;
}

void ReportList::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    painter->fillRect(option.rect, index.row() % 2 == 0 ? stripeColour() : QColor(Qt::white));
    QTreeWidget::drawRow(painter, option, index);
}
