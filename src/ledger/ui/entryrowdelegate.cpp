/*
 * Draws the cells of the entry grids as one elided line each. initStyleOption picks the colours
 * and paint uses them. The current row is blue with white text, rows created today use the
 * configured colour, and the style's own selection and focus marks are removed.
 */
#include "ledger/ui/entryrowdelegate.h"

#include "ledger/entrylistmodel.h"

#include <QAbstractItemView>
#include <QPainter>

EntryRowDelegate::EntryRowDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view), m_view(view)
{
}

void EntryRowDelegate::initStyleOption(QStyleOptionViewItem *option,
                                       const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The colours below replace the style's selection and focus marks.
    option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // Compares rows, not indexes, so every cell of the current row is coloured. The early return
    // lets the current row's blue win over the today colour.
    if (m_view->currentIndex().row() == index.row()) {
        option->backgroundBrush = currentRowColor();
        option->palette.setColor(QPalette::Text, Qt::white);
        return;
    }
    // With setTodayColor never called, m_today is an invalid QColor and today's rows keep the
    // normal background.
    if (m_today.isValid() && index.data(EntryListModel::CreatedTodayRole).toBool())
        option->backgroundBrush = m_today;
}

void EntryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Only rows coloured above get a fill; the others show the view's own background.
    if (cell.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(cell.rect, cell.backgroundBrush);
    // The style's margins, so that a text cut off here is the one whose tooltip shows it whole.
    const QWidget *widget = cell.widget ? cell.widget : m_view;
    // For example, a focus margin of 2 gives a 3-pixel inset on each side. Elision uses this
    // narrowed width, so the cut falls where the text really stops.
    const int margin = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, widget) + 1;
    const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
    // Disabled wins, then active window or not, matching the palette group the style would use for
    // text.
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active)  ? QPalette::Normal
                                                                              : QPalette::Inactive;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, QPalette::Text));
    painter->drawText(textRect, int(cell.displayAlignment) | Qt::TextSingleLine,
                      cell.fontMetrics.elidedText(cell.text, cell.textElideMode, textRect.width()));
    painter->restore();
}
