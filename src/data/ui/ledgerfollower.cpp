/*
 * Merges the ledger's change signals into one call of the refresh. Each signal that matters
 * restarts a single-shot timer with a zero interval, so a burst within one turn of the event loop
 * gives a single refresh.
 */
#include "data/ui/ledgerfollower.h"

#include "data/changenotifier.h"

#include <QTimer>

LedgerFollower::LedgerFollower(ChangeNotifier &changes, std::function<void()> refresh,
                               QObject *parent, std::optional<EntryKind> kind)
    : QObject(parent), m_refresh(std::move(refresh)), m_pending(new QTimer(this))
{
    m_pending->setSingleShot(true);
    m_pending->setInterval(0);
    connect(m_pending, &QTimer::timeout, this, [this] { m_refresh(); });
    connect(&changes, &ChangeNotifier::entriesChanged, this, [this, kind](EntryKind changed) {
        // With no kind given, every entry change counts; otherwise only changes to the followed
        // kind do.
        if (!kind || *kind == changed)
            m_pending->start();
    });
    const auto later = [this] { m_pending->start(); };
    connect(&changes, &ChangeNotifier::categoriesChanged, this, later);
    connect(&changes, &ChangeNotifier::membersChanged, this, later);
}

void LedgerFollower::refreshSoon()
{
    m_pending->start();
}
