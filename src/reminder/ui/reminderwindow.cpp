/*
 * Builds an always-on-top tool window with a message and a button that only hides it. Each
 * reminder places the window and shows it again.
 */
#include "reminder/ui/reminderwindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

ReminderWindow::ReminderWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(tr("记帐提醒"));
    auto *text = new QLabel(tr("今天的收支都记下了吗？\n打开墨篱家庭财务软件，花一分钟把今天的帐记上吧。"), this);
    text->setWordWrap(true);
    auto *close = new QPushButton(tr("知道了"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    setFixedSize(320, 130);
}

void ReminderWindow::remind()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Keeps 16 pixels from the right and bottom of the screen's free area; without a primary
        // screen the window stays where it was.
        move(area.right() - width() - 16, area.bottom() - height() - 16);
    }
    show();
    raise();
}
