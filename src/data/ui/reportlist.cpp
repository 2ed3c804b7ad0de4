/*
 * Builds a striped, single-selection report list on QTreeWidget. Header clicks re-sort the rows
 * through this class's own code rather than through Qt's sorting. Amount cells keep their number
 * in a private data role, and compareCells reads it so that sortByColumn orders them by value
 * ahead of text. cutText and viewportEvent give CutText the cell geometry it needs for tooltips on
 * clipped text.
 */
#include "data/ui/reportlist.h"

#include "data/amounts.h"
#include "data/ui/cuttext.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>

#include <algorithm>

// Header clicks go to this class's own sortByColumn. Qt's built-in sorting stays off and its arrow
// stays hidden.
ReportList::ReportList(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setTextElideMode(Qt::ElideRight);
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

// Parented to the list, the item joins the end of the top level. The icon, when given, goes only
// in the first column.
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

namespace {
// Where an amount's value is kept beside its text.
constexpr int amountRole = Qt::UserRole + 1;

// An amount sorts by value and before any text (the empty cell of the "new" row included).
int compareCells(const QTreeWidgetItem *a, const QTreeWidgetItem *b, int column)
{
    // For example, amounts 5 and 12 give -1, and an amount against any text gives -1 for the
    // amount. Texts "b" and "A" give a positive result, because case is ignored.
    const QVariant left = a->data(column, amountRole);
    const QVariant right = b->data(column, amountRole);
    if (left.isValid() && right.isValid()) {
        const double x = left.toDouble();
        const double y = right.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (left.isValid() != right.isValid())
        return left.isValid() ? -1 : 1;
    return a->text(column).compare(b->text(column), Qt::CaseInsensitive);
}
} // namespace

void ReportList::setAmount(QTreeWidgetItem *item, int column, double amount, bool yuanSign)
{
    item->setText(column, yuanSign ? Amounts::yuan(amount) : Amounts::money(amount));
    item->setData(column, amountRole, amount);
    item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// Detaches every top-level item, sorts the list and re-adds it, so the rows stay the same objects
// with their data and icons.
void ReportList::sortByColumn(int column)
{
    QList<QTreeWidgetItem *> items;
    while (topLevelItemCount() > 0)
        items << takeTopLevelItem(0);
    const bool descending = m_descending;
    // The sort is stable, so rows that compare equal keep the order that an earlier sort gave
    // them.
    std::stable_sort(items.begin(), items.end(),
                     [column, descending](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
                         const int order = compareCells(a, b, column);
                         return descending ? order > 0 : order < 0;
                     });
    addTopLevelItems(items);
    // The direction flips after every call, whatever the column, so the next click goes the other
    // way even on a different column.
    m_descending = !m_descending;
}

void ReportList::fitColumns(int maxWidth)
{
    // Every column but the last takes the wider of its cells and its caption, capped at maxWidth:
    // wanted 500 with maxWidth 320 gives 320.
    for (int column = 0; column + 1 < columnCount(); ++column) {
        const int wanted = std::max(sizeHintForColumn(column), header()->sectionSizeHint(column));
        setColumnWidth(column, std::min(wanted, maxWidth));
    }
    // The last column takes the room that is left, however wide it was made: a text longer than
    // that room ends in "…" and tells itself whole in its tooltip.
    if (columnCount() > 0)
        setColumnWidth(columnCount() - 1, header()->minimumSectionSize());
}

QString ReportList::cutText(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return CutText::of(*this, index, option);
}

bool ReportList::viewportEvent(QEvent *event)
{
    // When CutText::showTip reports that it handled the tooltip event, the base class is skipped,
    // so Qt's own item tooltip does not replace it.
    if (event->type() == QEvent::ToolTip
        && CutText::showTip(*this, *static_cast<QHelpEvent *>(event),
                            [this](const QModelIndex &index) { return cutText(index); }))
        return true;
    return QTreeWidget::viewportEvent(event);
}

void ReportList::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    // The stripe is filled before the base class paints, so it lies under the cell content. It
    // follows the row's position, so the stripes stay alternating after a sort.
    painter->fillRect(option.rect, index.row() % 2 == 0 ? stripeColour() : QColor(Qt::white));
    QTreeWidget::drawRow(painter, option, index);
}
