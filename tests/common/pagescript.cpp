/*
 * Installs itself as an application-wide event filter that watches for non-spontaneous Show events
 * of GuidePage objects. Each such show queues play for a later event-loop turn. play records the
 * page's name and runs the next act, failing the test and rejecting the page when no act is left
 * or the act leaves it open. The destructor removes the filter.
 */
#include "common/pagescript.h"

#include "data/ui/guidepage.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

PageScript::PageScript(QList<Act> acts) : m_acts(std::move(acts))
{
    qApp->installEventFilter(this);
}

PageScript::~PageScript()
{
    qApp->removeEventFilter(this);
}

bool PageScript::eventFilter(QObject *watched, QEvent *event)
{
    auto *page = qobject_cast<GuidePage *>(watched);
    if (page && event->type() == QEvent::Show && !event->spontaneous()) {
        // The act runs once the page's own event loop is running.
        const QPointer<GuidePage> shown(page);
        // The page may already be gone or hidden when the timer fires, so the QPointer and
        // visibility check decide whether the act is played.
        QTimer::singleShot(0, this, [this, shown] {
            if (shown && shown->isVisible())
                play(shown);
        });
    }
    // Never consumes the event; the page is shown as usual.
    return QObject::eventFilter(watched, event);
}

void PageScript::play(GuidePage *page)
{
    pages << page->objectName();
    if (m_acts.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("no act for page %1").arg(page->objectName())),
                     __FILE__, __LINE__);
        page->reject();
        return;
    }
    // The act may delete the page, so the guard is tested before the page is touched again.
    const QPointer<GuidePage> guard(page);
    m_acts.takeFirst()(page);
    if (guard && guard->isVisible()) {
        QTest::qFail(qPrintable(QStringLiteral("the act left page %1 open").arg(page->objectName())),
                     __FILE__, __LINE__);
        guard->reject();
    }
}
