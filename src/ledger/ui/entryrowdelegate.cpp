#include "ledger/ui/entryrowdelegate.h"

#include "ledger/entrylistmodel.h"

#include <QAbstractItemView>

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
    if (m_view->currentIndex().row() == index.row()) {
        option->backgroundBrush = currentRowColor();
        option->palette.setColor(QPalette::Text, Qt::white);
        return;
    }
    if (m_today.isValid() && index.data(EntryListModel::CreatedTodayRole).toBool())
        option->backgroundBrush = m_today;
}
