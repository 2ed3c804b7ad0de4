#include "data/ui/appdialog.h"

#include "data/appcontext.h"
#include "data/ui/prompt.h"

AppDialog::AppDialog(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
}

// Closing the list window takes an open dialog with it: its guard goes with it.
AppDialog::~AppDialog() = default;

void AppDialog::showEvent(QShowEvent *event)
{
    m_shown.emplace(m_context.session());
    QDialog::showEvent(event);
}

void AppDialog::hideEvent(QHideEvent *event)
{
    m_shown.reset();
    QDialog::hideEvent(event);
}

void AppDialog::askToClose(const QString &question)
{
    if (Prompt::instance().ask(Messages::systemTitle(), question))
        reject();
}

void AppDialog::refuse(const QString &message, QWidget *focus)
{
    Prompt::instance().warn(Messages::systemTitle(), message);
    if (focus)
        focus->setFocus();
}
