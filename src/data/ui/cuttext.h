#pragma once

#include <QString>

#include <functional>

class QAbstractItemView;
class QHelpEvent;
class QModelIndex;
class QStyleOptionViewItem;

// Cells too narrow for their text: the views draw them ending in "…" and show the whole
// text as the tooltip.
namespace CutText {
// The whole text of the cell drawn with option (its rect the cell's) when that rect cuts it
// off, else empty text.
QString of(const QAbstractItemView &view, const QModelIndex &index,
           const QStyleOptionViewItem &option);
// Answers a tooltip event over the view's viewport with the cut text of the cell under it.
// False when the model gives that cell a tooltip of its own, which the view shows itself.
bool showTip(QAbstractItemView &view, const QHelpEvent &help,
             const std::function<QString(const QModelIndex &)> &cutText);
} // namespace CutText
