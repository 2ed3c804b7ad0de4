#pragma once

#include <QWidget>

// A small window in the corner of the screen that asks the user to book the day's entries.
class ReminderWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReminderWindow(QWidget *parent = nullptr);

    void remind();
};
