/*
 * Routes mouse-wheel turns to a row-stepping callback of whichever following list owns the wheel
 * at the moment. One router, made on first use, filters every event of the application. Show
 * events start watching a list's activation, ActivationChange events and MDI sub-window state
 * changes move ownership through claim() and release(), and wheel events in the owner's top-level
 * window are consumed and turned into steps. m_steps, m_insideSubWindow, m_owner and m_pending are
 * shared by all these paths, and a list's entries are dropped when it is destroyed.
 */
#include "data/ui/wheelrouter.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWheelEvent>

WheelRouter &WheelRouter::instance()
{
    // Made once and parented to the application, so it is deleted with it; as an application-wide
    // filter it sees the events of every widget.
    static WheelRouter *router = [] {
        auto *created = new WheelRouter;
        created->setParent(qApp);
        qApp->installEventFilter(created);
        return created;
    }();
    return *router;
}

void WheelRouter::follow(QWidget *list, Step step)
{
    WheelRouter &router = instance();
    router.m_steps.insert(list, std::move(step));
    // When the destroyed signal arrives, m_owner may already be cleared or may still point at the
    // list, so both are tested before the leftover angle is dropped.
    connect(list, &QObject::destroyed, &router, [&router](QObject *gone) {
        router.m_steps.remove(gone);
        router.m_insideSubWindow.remove(gone);
        if (router.m_owner == gone || router.m_owner.isNull())
            router.m_pending = 0;
    });
    // A list that is not shown yet is taken up later by its Show event in eventFilter.
    if (list->isVisible())
        router.watchActivation(list);
}

void WheelRouter::claim(QWidget *list)
{
    WheelRouter &router = instance();
    if (!router.m_steps.contains(list))
        return;
    // Angle gathered while another list owned the wheel must not become a step of this one.
    if (router.m_owner != list)
        router.m_pending = 0;
    router.m_owner = list;
}

void WheelRouter::release(QWidget *list)
{
    WheelRouter &router = instance();
    if (router.m_owner == list) {
        router.m_owner = nullptr;
        router.m_pending = 0;
    }
}

QWidget *WheelRouter::owner()
{
    return instance().m_owner;
}

// The MDI sub-window a list lives in is only known once it is shown; inside the main window
// the sub-window's state, not the top-level activation, tells which child is active.
void WheelRouter::watchActivation(QWidget *list)
{
    // Each list is looked at only once; the stored flag also tells eventFilter whether top-level
    // activation concerns the list.
    if (m_insideSubWindow.contains(list))
        return;
    for (QWidget *ancestor = list->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(ancestor)) {
            m_insideSubWindow.insert(list, true);
            connect(sub, &QMdiSubWindow::windowStateChanged, list,
                    [list](Qt::WindowStates, Qt::WindowStates now) {
                        if (now & Qt::WindowActive)
                            claim(list);
                        else
                            release(list);
                    });
            if (sub->windowState() & Qt::WindowActive)
                claim(list);
            return;
        }
    }
    m_insideSubWindow.insert(list, false);
    if (list->isActiveWindow())
        claim(list);
}

bool WheelRouter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (m_steps.contains(watched))
            watchActivation(static_cast<QWidget *>(watched));
        return false;
    case QEvent::ActivationChange:
        // Only lists outside a sub-window follow their top-level window's activation; the default
        // of true leaves out a list that has not been watched yet.
        if (m_steps.contains(watched) && !m_insideSubWindow.value(watched, true)
            && static_cast<QWidget *>(watched)->isActiveWindow())
            claim(static_cast<QWidget *>(watched));
        return false;
    case QEvent::Wheel:
        return routeWheel(watched, event);
    default:
        return false;
    }
}

bool WheelRouter::routeWheel(QObject *watched, QEvent *event)
{
    if (!m_owner)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Turns go on as usual while a modal widget is up or when they happen in another top-level
    // window.
    if (!widget || QApplication::activeModalWidget() || widget->window() != m_owner->window())
        return false;
    const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
    if (delta == 0)
        return false;
    const Step step = m_steps.value(m_owner.data());
    // One row per notch of a wheel (120); finer devices add up to a notch first.
    m_pending += delta;
    // Example: one notch towards the user gives -120 and one step(true); a touchpad sending +40
    // three times steps false once, on the third event, and remainders carry over.
    while (m_pending <= -QWheelEvent::DefaultDeltasPerStep) {
        m_pending += QWheelEvent::DefaultDeltasPerStep;
        step(true);
    }
    while (m_pending >= QWheelEvent::DefaultDeltasPerStep) {
        m_pending -= QWheelEvent::DefaultDeltasPerStep;
        step(false);
    }
    // The turn is consumed even when it makes no step yet, so nothing under the pointer scrolls
    // meanwhile.
    return true;
}
