#pragma once

#include "data/entrykind.h"

#include <QObject>

#include <functional>
#include <optional>

class ChangeNotifier;
class QTimer;

// Keeps a window that shows sums or lists of entries in step with the ledger: after entries
// of the followed kind (or any kind) are written, by hand, by an import or by a scheduled
// task, and after categories or members change their names, the window's refresh runs once
// on the next turn of the event loop, however many changes came in one go (a catch-up of a
// task writes each due date in its own commit).
class LedgerFollower : public QObject
{
public:
    LedgerFollower(ChangeNotifier &changes, std::function<void()> refresh, QObject *parent,
                   std::optional<EntryKind> kind = std::nullopt);

    // Asks for the refresh on the next turn, for changes the window follows beside entries.
    void refreshSoon();

private:
    std::function<void()> m_refresh;
    QTimer *m_pending;
};
