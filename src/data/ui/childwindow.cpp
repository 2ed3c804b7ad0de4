/*
 * A widget that keeps the app context and deletes itself once closed.
 */
#include "data/ui/childwindow.h"

ChildWindow::ChildWindow(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setAttribute(Qt::WA_DeleteOnClose);
}
