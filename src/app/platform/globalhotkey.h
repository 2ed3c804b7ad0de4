#pragma once

#include "data/hotkeytext.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

// The hide key for the whole desktop: on X11 a passive grab of the key on every root window,
// so that the key reaches this program whichever window has the focus. The grab is made for
// each state of NumLock and CapsLock, because the server compares the complete modifier state
// and the key would otherwise die as soon as one of the locks is on.
//
// Wayland lets no program take a key for the whole desktop; there, and when another program
// already holds the key, nothing is grabbed, and isAvailable() and unavailableReason() say so
// for the settings page.
class GlobalHotKey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // connection: the application's X server connection; nullptr where the desktop is not X11.
    explicit GlobalHotKey(xcb_connection_t *connection, QObject *parent = nullptr);
    ~GlobalHotKey() override;

    // Grabs the key the shortcut text names, in place of any key grabbed before. False when
    // nothing could be grabbed; unavailableReason() then says why.
    bool regHotkey(const QString &shortcutText);
    // Lets the key go back to the other programs.
    void unregister();

    // A key is grabbed and reaches pressed().
    bool isAvailable() const { return !m_grabs.isEmpty(); }
    // Why no key is grabbed, in the user's words; empty while one is.
    QString unavailableReason() const { return m_reason; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The grabbed key went down; it carries the key as the settings file names it, so that
    // the receiver can compare it with the setting of the moment.
    void pressed(const HotKey &key);

private:
    struct Grab
    {
        std::uint32_t root;
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };

    bool desktopAllowsGrabs();
    void releaseGrabs();

    xcb_connection_t *m_connection;
    HotKey m_key;
    std::uint16_t m_keyModifiers = 0; // the X modifier mask of m_key
    std::uint16_t m_lockModifiers = 0; // CapsLock and NumLock, ignored in a press
    QList<Grab> m_grabs;
    QString m_reason;
    bool m_filterInstalled = false;
};
