#include "app/ui/mdiarrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
void tile(QMdiArea &area, bool sideBySide)
{
    QList<QMdiSubWindow *> windows;
    const auto all = area.subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : all) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    const QRect space = area.viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows[i];
        window->showNormal();
        if (sideBySide) {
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
