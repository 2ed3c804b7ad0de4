#pragma once

#include <QSplitter>
#include <QSplitterHandle>

// A splitter whose handle is also a button: a click on it (a press and release without a
// drag) asks the window to collapse or expand the panel above, while dragging it still
// resizes the two parts.
class HotSpotSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit HotSpotSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

signals:
    void hotSpotClicked();

protected:
    QSplitterHandle *createHandle() override;
};

class HotSpotHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    HotSpotHandle(Qt::Orientation orientation, HotSpotSplitter *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    HotSpotSplitter *m_splitter;
    QPoint m_pressedAt;
};
