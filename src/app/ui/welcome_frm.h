#pragma once

#include "data/ui/appdialog.h"

class QCheckBox;
class Shell;

// "欢迎窗口": greets the user after login and leads to the two set-up wizards, each on top of
// its list window.
class Twelcome_frm : public AppDialog
{
    Q_OBJECT
public:
    Twelcome_frm(AppContext &context, Shell &shell, QWidget *parent = nullptr);

    // Whether the window is shown after a login ([welcome] isWelcome "1").
    static bool wanted(const AppContext &context);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpWarnings();
    void setUpTasks();

    Shell &m_shell;
    QCheckBox *m_dontShow = nullptr;
};
