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

    AppContext &context() const { return m_context; }

private:
    AppContext &m_context;
};
