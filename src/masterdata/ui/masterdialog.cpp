#include "masterdata/ui/masterdialog.h"

#include "data/appcontext.h"
#include "data/ui/prompt.h"

MasterDialog::MasterDialog(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
}

MasterDialog::~MasterDialog()
{
    // Closing the list window takes an open dialog with it; QDialog hides it only after this
    // part is gone, so the flag is cleared here.
    if (isVisible())
        m_context.session().dialogOpen = false;
}

void MasterDialog::showEvent(QShowEvent *event)
{
    m_context.session().dialogOpen = true;
    QDialog::showEvent(event);
}

void MasterDialog::hideEvent(QHideEvent *event)
{
    m_context.session().dialogOpen = false;
    QDialog::hideEvent(event);
}

void MasterDialog::askToClose(const QString &question)
{
    if (Prompt::instance().ask(Messages::systemTitle(), question))
        reject();
}

void MasterDialog::refuse(const QString &message, QWidget *focus)
{
    Prompt::instance().warn(Messages::systemTitle(), message);
    if (focus)
        focus->setFocus();
}
