/*
 * Lays out the visible, non-minimized child windows of an MDI area inside its viewport. Both
 * tiling directions share one routine that splits the viewport into equal strips in creation
 * order. Cascade moves the active window to the end of the list, offsets each window by one
 * title-bar height and raises them in turn, so the active one ends on top. Every arranged window
 * is restored with showNormal before its geometry is set.
 */
#include "app/ui/mdiarrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {
// Hidden and minimized windows are left where they are and take no share of the space.
QList<QMdiSubWindow *> arrangedWindows(const QMdiArea &area)
{
    QList<QMdiSubWindow *> windows;
    const auto all = area.subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : all) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

void tile(QMdiArea &area, bool sideBySide)
{
    const QList<QMdiSubWindow *> windows = arrangedWindows(area);
    if (windows.isEmpty())
        return;
    const QRect space = area.viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows[i];
        window->showNormal();
        if (sideBySide) {
            // Integer division drops the remainder: three windows across 1000 pixels get 333 each,
            // leaving one pixel unused at the right.
            const int width = space.width() / count;
            window->setGeometry(i * width, 0, width, space.height());
        } else {
            const int height = space.height() / count;
            window->setGeometry(0, i * height, space.width(), height);
        }
    }
}
} // namespace

void MdiArrangement::tileSideBySide(QMdiArea &area)
{
    tile(area, true);
}

void MdiArrangement::tileStacked(QMdiArea &area)
{
    tile(area, false);
}

void MdiArrangement::cascade(QMdiArea &area)
{
    QList<QMdiSubWindow *> windows = arrangedWindows(area);
    if (windows.isEmpty())
        return;
    // The active window goes last, so it ends up on top and fully in view.
    if (QMdiSubWindow *active = area.activeSubWindow(); windows.removeOne(active))
        windows.append(active);
    const QRect space = area.viewport()->rect();
    const int step = qMax(20, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                    nullptr, windows.first()));
    const int count = int(windows.size());
    // Example: a 900×600 area, four windows and a step of 30 give a size of 810×510 and min(90/30,
    // 90/30)+1 = 4 steps, one per window. With ten windows the size is 630×400 and the height
    // allows 200/30 = 6, so 7 steps fit and windows 8 to 10 start again at 0.
    const QSize size(qMax(space.width() * 2 / 3, space.width() - (count - 1) * step),
                     qMax(space.height() * 2 / 3, space.height() - (count - 1) * step));
    // With more windows than steps fit, the cascade starts again at the top left.
    const int stepsThatFit = qMax(1, qMin((space.width() - size.width()) / step,
                                          (space.height() - size.height()) / step) + 1);
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows[i];
        window->showNormal();
        const int offset = (i % stepsThatFit) * step;
        window->setGeometry(QRect(QPoint(offset, offset), size));
        window->raise();
    }
    area.setActiveSubWindow(windows.last());
}
