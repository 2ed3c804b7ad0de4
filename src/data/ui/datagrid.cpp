#include "data/ui/datagrid.h"

#include <QAbstractItemDelegate>
#include <QHelpEvent>
#include <QToolTip>

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    // One line per row: a value too long for its column ends in "…" and shows whole as a
    // tooltip, instead of wrapping into lines the row height cuts off.
    setWordWrap(false);
}

QString DataGrid::cutText(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // The delegate knows the margins, font and icon the cell is drawn with.
    const QSize needed = itemDelegateForIndex(index)->sizeHint(option, index);
    return needed.width() > option.rect.width() ? text : QString();
}

bool DataGrid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    // A tooltip the model gives on purpose comes first.
    if (index.isValid() && index.data(Qt::ToolTipRole).isValid())
        return QTableView::viewportEvent(event);
    const QString text = cutText(index);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    return true;
}
