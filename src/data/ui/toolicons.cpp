#include "data/ui/toolicons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>

namespace {

QPixmap wasteBin(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    const QColor red(204, 40, 32);
    const QColor dark(140, 20, 16);

    // Lid with its handle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    painter.drawRoundedRect(QRectF(12, 3, 8, 4), 1.5, 1.5);
    painter.setBrush(red);
    painter.drawRoundedRect(QRectF(5, 6, 22, 4), 1.5, 1.5);
    // Body, narrower at the bottom.
    QPainterPath body;
    body.moveTo(7, 11);
    body.lineTo(25, 11);
    body.lineTo(23.5, 29);
    body.lineTo(8.5, 29);
    body.closeSubpath();
    painter.drawPath(body);
    // Ribs.
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (const qreal x : {12.0, 16.0, 20.0})
        painter.drawLine(QPointF(x, 14), QPointF(x, 26));
    return pixmap;
}

// Icons of the current application style; emptied when the style changes, and before the
// application goes, so that no pixmap outlives it.
struct StyleIcons
{
    QPointer<QStyle> style;
    QHash<int, QIcon> icons;
};

StyleIcons *styleIcons()
{
    static StyleIcons *cache = nullptr;
    if (!cache) {
        cache = new StyleIcons;
        qAddPostRoutine([] {
            delete cache;
            cache = nullptr;
        });
    }
    return cache;
}

} // namespace

QIcon ToolIcons::standard(QStyle::StandardPixmap which)
{
    StyleIcons *cache = styleIcons();
    QStyle *style = QApplication::style();
    if (cache->style != style) {
        cache->icons.clear();
        cache->style = style;
    }
    auto found = cache->icons.constFind(which);
    if (found == cache->icons.cend())
        found = cache->icons.insert(which, style->standardIcon(which));
    return *found;
}

QIcon ToolIcons::deleteIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addPixmap(wasteBin(size));
    return icon;
}
