#include "data/ui/hotspotsplitter.h"

#include <QMouseEvent>
#include <QPainter>

HotSpotSplitter::HotSpotSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    setHandleWidth(8);
    setChildrenCollapsible(false);
}

QSplitterHandle *HotSpotSplitter::createHandle()
{
    return new HotSpotHandle(orientation(), this);
}

HotSpotHandle::HotSpotHandle(Qt::Orientation orientation, HotSpotSplitter *parent)
    : QSplitterHandle(orientation, parent), m_splitter(parent)
{
}

void HotSpotHandle::mousePressEvent(QMouseEvent *event)
{
    // On the screen: the handle follows a drag, so where the mouse is on the handle hardly
    // changes while it is dragged.
    m_pressedAt = event->globalPosition().toPoint();
    QSplitterHandle::mousePressEvent(event);
}

void HotSpotHandle::mouseReleaseEvent(QMouseEvent *event)
{
    QSplitterHandle::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton
        && (event->globalPosition().toPoint() - m_pressedAt).manhattanLength() < 3)
        emit m_splitter->hotSpotClicked();
}

void HotSpotHandle::paintEvent(QPaintEvent *event)
{
    QSplitterHandle::paintEvent(event);
    // A short grip in the middle shows where to click.
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Mid));
    const bool across = orientation() == Qt::Vertical;
    const QSize grip = across ? QSize(60, 4) : QSize(4, 60);
    QRect spot(QPoint(0, 0), grip);
    spot.moveCenter(rect().center());
    painter.drawRoundedRect(spot, 2, 2);
}
