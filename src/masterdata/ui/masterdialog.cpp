/*
 * Base of the master-data dialogs. It holds a guard built from the context's session in m_shown
 * for exactly as long as the dialog is visible, and offers askToClose() and refuse() as shared
 * prompt helpers.
 */
#include "masterdata/ui/masterdialog.h"

#include "data/appcontext.h"
#include "data/ui/prompt.h"

MasterDialog::MasterDialog(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
}

// Closing the list window takes an open dialog with it: its guard goes with it.
MasterDialog::~MasterDialog() = default;

void MasterDialog::showEvent(QShowEvent *event)
{
    // emplace replaces any guard left over from an earlier show.
    m_shown.emplace(m_context.session());
    QDialog::showEvent(event);
}

void MasterDialog::hideEvent(QHideEvent *event)
{
    m_shown.reset();
    QDialog::hideEvent(event);
}

void MasterDialog::askToClose(const QString &question)
{
    // The dialog is rejected only if the user confirms; otherwise it stays open.
    if (Prompt::instance().ask(Messages::systemTitle(), question))
        reject();
}

void MasterDialog::refuse(const QString &message, QWidget *focus)
{
    Prompt::instance().warn(Messages::systemTitle(), message);
    // focus may be null, in which case only the warning is shown.
    if (focus)
        focus->setFocus();
}
