/*
 * Decides whether a cell's text is cut off by comparing the delegate's size hint with the cell
 * rect. It then answers tooltip events with that text through a function the caller passes in, so
 * each view builds its own style option.
 */
#include "data/ui/cuttext.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

QString CutText::of(const QAbstractItemView &view, const QModelIndex &index,
                    const QStyleOptionViewItem &option)
{
    if (!index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    // Blank text gets no tip even when its padding would not fit.
    if (text.trimmed().isEmpty())
        return {};
    // The delegate knows the margins, font and icon the cell is drawn with.
    const QSize needed = view.itemDelegateForIndex(index)->sizeHint(option, index);
    // Only the width is compared; a hint that is only too tall gives no tip.
    return needed.width() > option.rect.width() ? text : QString();
}

bool CutText::showTip(QAbstractItemView &view, const QHelpEvent &help,
                      const std::function<QString(const QModelIndex &)> &cutText)
{
    const QModelIndex index = view.indexAt(help.pos());
    if (index.isValid() && index.data(Qt::ToolTipRole).isValid())
        return false;
    const QString text = cutText(index);
    // An empty text hides a tip still shown for another cell; the event counts as handled either
    // way.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), text, view.viewport(), view.visualRect(index));
    return true;
}
