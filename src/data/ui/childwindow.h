#pragma once

#include <QWidget>

class AppContext;

// Base of every list, query and analysis window the main window hosts. The main window
// creates a kind of window at most once, shows it as an MDI child and calls init() right
// after the first showing only; closing the window frees it.
class ChildWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ChildWindow(AppContext &context, QWidget *parent = nullptr);

    // Fills the window for the first time; not called again when the window is re-opened
    // while it exists.
    virtual void init() {}
    // Called when the window's command is given again while it is open, before it is brought
    // to the front; a window whose command means "look again" (the warning results) reruns.
    virtual void reopened() {}

    AppContext &context() const { return m_context; }

private:
    AppContext &m_context;
};
