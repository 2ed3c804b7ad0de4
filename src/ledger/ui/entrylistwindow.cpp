/*
 * Hosts one ledger-list EntryListView that fills the whole window. init() reads the kind's display
 * statement from the catalogue, adds a newest-first order for expenses, hands it to the view and
 * opens it. A close request from the view goes through closeWithFrame.
 */
#include "ledger/ui/entrylistwindow.h"

#include "data/appcontext.h"
#include "ledger/ui/entrylistview.h"

#include "data/ui/closeframe.h"
#include <QVBoxLayout>

EntryListWindow::EntryListWindow(AppContext &context, EntryKind kind, QWidget *parent)
    : ChildWindow(context, parent), m_kind(kind),
      m_view(new EntryListView(context, kind, EntryListView::Role::LedgerList, this))
{
    const bool payout = kind == EntryKind::Payout;
    setObjectName(payout ? QStringLiteral("Tpayout_frm") : QStringLiteral("Tincome_frm"));
    setWindowTitle(payout ? tr("财务支出") : tr("财务收入"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The view cannot close its window itself, so it asks through the signal.
    connect(m_view, &EntryListView::closeRequested, this, [this] { closeWithFrame(*this); });
}

void EntryListWindow::init()
{
    SqlStatement statement = context().catalogue().getSqlStr(EntryKinds::displayKey(m_kind));
    // The income catalogue entry comes ordered; the expense one leaves the order to its user.
    if (m_kind == EntryKind::Payout)
        statement.append(QStringLiteral(" order by a.payout_date desc,a.create_date desc"));
    // setStatement must come before open(), which runs whatever statement the view holds.
    m_view->setStatement(statement);
    m_view->open();
}
