#pragma once

#include "data/session.h"

// Marks a dialog of the shell as open for as long as the guard lives, so that the hide key
// and the automatic hiding wait for it. A dialog holds one while it is shown; dialogs opened
// from dialogs hold their own, and the flag falls only when the last one goes.
class DialogOpenGuard
{
public:
    explicit DialogOpenGuard(Session &session) : m_session(session) { ++m_session.openDialogs; }
    ~DialogOpenGuard() { --m_session.openDialogs; }
    DialogOpenGuard(const DialogOpenGuard &) = delete;
    DialogOpenGuard &operator=(const DialogOpenGuard &) = delete;

private:
    Session &m_session;
};
