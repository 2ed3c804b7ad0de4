#pragma once

#include "data/ui/dialogopenguard.h"

#include <QDialog>

#include <optional>

class AppContext;

// Base of the modal dialogs of every feature: while one is shown the main window's
// dialog-open flag is set (no hiding meanwhile), and the exit buttons ask before closing.
// Esc closes at once, without a question.
class AppDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AppDialog(AppContext &context, QWidget *parent = nullptr);
    ~AppDialog() override;

    AppContext &context() const { return m_context; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // Closes after the user said Yes to the question.
    void askToClose(const QString &question);
    // Shows a check failure titled "系统提示" and puts the focus on the control.
    static void refuse(const QString &message, QWidget *focus);

private:
    std::optional<DialogOpenGuard> m_shown; // while the dialog is on screen
    AppContext &m_context;
};
