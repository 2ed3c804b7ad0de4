/*
 * Keeps one application-wide event filter that turns wheel turns into row steps of the owning
 * EntryListView. Turns are counted in notches, and an unfinished part is carried in m_pending.
 */
#include "ledger/ui/wheelrouter.h"

#include "ledger/ui/entrylistview.h"

#include <QApplication>
#include <QWheelEvent>

WheelRouter &WheelRouter::instance()
{
    // Created on first use and parented to the application, so it lives until the application
    // ends.
    static WheelRouter *router = [] {
        auto *created = new WheelRouter;
        created->setParent(qApp);
        qApp->installEventFilter(created);
        return created;
    }();
    return *router;
}

void WheelRouter::claim(EntryListView *view)
{
    WheelRouter &router = instance();
    // Re-claiming by the same owner keeps its partial turn; a new owner starts from zero.
    if (router.m_owner != view)
        router.m_pending = 0;
    router.m_owner = view;
}

void WheelRouter::release(EntryListView *view)
{
    WheelRouter &router = instance();
    if (router.m_owner == view) {
        router.m_owner = nullptr;
        router.m_pending = 0;
    }
}

EntryListView *WheelRouter::owner()
{
    return instance().m_owner;
}

bool WheelRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !m_owner)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Leaves the wheel alone while a modal dialog is up or when the event is in another top-level
    // window.
    if (!widget || QApplication::activeModalWidget() || widget->window() != m_owner->window())
        return false;
    const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
    if (delta == 0)
        return false;
    // One row per notch of a wheel (120); finer devices add up to a notch first.
    m_pending += delta;
    // A turn towards the user is negative and steps forward. For example, -120 gives one next-row
    // step. Three -40 events step only on the third. The return below swallows even partial turns.
    while (m_pending <= -QWheelEvent::DefaultDeltasPerStep) {
        m_pending += QWheelEvent::DefaultDeltasPerStep;
        m_owner->moveByWheel(true);
    }
    while (m_pending >= QWheelEvent::DefaultDeltasPerStep) {
        m_pending -= QWheelEvent::DefaultDeltasPerStep;
        m_owner->moveByWheel(false);
    }
    return true;
}
