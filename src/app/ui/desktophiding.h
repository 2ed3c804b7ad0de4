#pragma once

#include <QObject>

#include <chrono>

class AppContext;
class AutoHideTimer;
class GlobalHotKey;
class QSystemTrayIcon;
class QTimer;
class QWidget;
class Thotkey_hit_frm;
struct HotKey;

// Where the desktop meets hiding: the tray icon and its menu, the hide key, the automatic
// hiding and the watch over a tray that may go away. It decides when the program should hide
// or come back and says so; the window it serves does the hiding and the asking for the
// password, and tells it when it went out of sight or came back.
class DesktopHiding : public QObject
{
    Q_OBJECT
public:
    // window: the window that hides; it parents the tray menu and the notice.
    DesktopHiding(AppContext &context, QWidget *window);
    ~DesktopHiding() override;

    // The time without activity before the window hides itself. 0 never hides.
    void setAutoHideMinutes(int minutes);
    void setAutoHideInterval(std::chrono::milliseconds interval);
    // Whether the hide key works on this desktop, and if not, why in the user's words.
    bool hideKeyAvailable() const;
    QString hideKeyUnavailableReason() const;

    // A tray that can hold the window now.
    bool trayUsable() const;
    // Whether the password is asked before the window comes back.
    bool lockOn() const;
    // A dialog of the program is open: nothing hides by itself under it.
    bool busyWithDialog() const;

    // The window went into the tray (watched from now on, should the tray go away) or into
    // the task bar; either way the automatic hiding waits until it is back.
    void windowHidden(bool inTray);
    void windowBack();
    // Every activation change of the window.
    void activationChanged(bool active, bool onScreen);
    // A balloon from the tray icon; nothing where there is no tray.
    void showTrayMessage(const QString &title, const QString &text);
    // At the end of the program: the key is given back and the icon leaves the tray.
    void release();

signals:
    // The hide key (after its notice, when that is on) or the time without activity.
    void hideRequested();
    // A double click on the icon or 还原 in its menu.
    void restoreRequested();
    // 退出 in the icon's menu.
    void exitRequested();
    // The tray holding the window went away: the window must go where it can be found.
    void trayLost();

private:
    void buildTray();
    void hideKeyPressed(const HotKey &key);
    void autoHideExpired();
    void checkTray();
    bool windowOnScreenAndFree() const;

    AppContext &m_context;
    QWidget *m_window;
    QSystemTrayIcon *m_tray = nullptr;
    GlobalHotKey *m_hideKey;
    AutoHideTimer *m_autoHide;
    QTimer *m_trayWatch; // runs while the window is hidden in the tray
    Thotkey_hit_frm *m_notice = nullptr; // made when first needed
};
