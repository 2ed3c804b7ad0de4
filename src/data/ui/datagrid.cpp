#include "data/ui/datagrid.h"

#include "data/ui/cuttext.h"

#include <QHelpEvent>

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
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return CutText::of(*this, index, option);
}

bool DataGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip
        && CutText::showTip(*this, *static_cast<QHelpEvent *>(event),
                            [this](const QModelIndex &index) { return cutText(index); }))
        return true;
    return QTableView::viewportEvent(event);
}
