#pragma once

#include <QFrame>

// The welcome text shown in the main window's client area while no child window is open.
class GreetingPanel : public QFrame
{
    Q_OBJECT
public:
    explicit GreetingPanel(QWidget *parent = nullptr);

signals:
    void contactRequested();
};
