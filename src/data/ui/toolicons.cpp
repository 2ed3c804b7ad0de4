#include "data/ui/toolicons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>

#include <functional>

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

// A magnifier with a plus or a minus, drawn on a grid of 24.
QPixmap magnifier(bool larger, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    painter.setPen(QPen(QColor(40, 70, 120), 2));
    painter.drawEllipse(QRectF(3, 3, 13, 13));
    painter.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    painter.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (larger)
        painter.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    return pixmap;
}

// Icons made once per run: those of the current application style (forgotten when the style
// changes) and those drawn here. Emptied before the application goes, so that no pixmap
// outlives it.
struct IconCache
{
    QPointer<QStyle> style;
    QHash<int, QIcon> standard;
    QHash<QString, QIcon> drawn;
};

IconCache *iconCache()
{
    static IconCache *cache = nullptr;
    if (!cache) {
        cache = new IconCache;
        qAddPostRoutine([] {
            delete cache;
            cache = nullptr;
        });
    }
    return cache;
}

// The icon drawn under that name, drawn on the first request only.
QIcon drawnOnce(const QString &name, const std::function<QIcon()> &draw)
{
    IconCache *cache = iconCache();
    auto found = cache->drawn.constFind(name);
    if (found == cache->drawn.cend())
        found = cache->drawn.insert(name, draw());
    return *found;
}

} // namespace

QIcon ToolIcons::standard(QStyle::StandardPixmap which)
{
    IconCache *cache = iconCache();
    QStyle *style = QApplication::style();
    if (cache->style != style) {
        cache->standard.clear();
        cache->style = style;
    }
    auto found = cache->standard.constFind(which);
    if (found == cache->standard.cend())
        found = cache->standard.insert(which, style->standardIcon(which));
    return *found;
}

QIcon ToolIcons::deleteIcon()
{
    return drawnOnce(QStringLiteral("delete"), [] {
        QIcon icon;
        for (const int size : {16, 24, 32, 48, 64})
            icon.addPixmap(wasteBin(size));
        return icon;
    });
}

QIcon ToolIcons::zoomIcon(bool larger)
{
    return drawnOnce(larger ? QStringLiteral("zoomIn") : QStringLiteral("zoomOut"),
                     [larger] {
                         // Drawn at each size a toolbar asks for on a scaled screen too, so
                         // that no size is a blurred enlargement.
                         QIcon icon;
                         for (const int size : {16, 24, 32, 48, 64})
                             icon.addPixmap(magnifier(larger, size));
                         return icon;
                     });
}
