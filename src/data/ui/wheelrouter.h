#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// While a list window is active, the mouse wheel anywhere in its main window steps that
// window's current row (towards the user: next row; away: previous row) instead of
// scrolling what lies under the pointer. A list takes part by follow(); from then on it owns
// the wheel whenever its window (or, inside the main window, its MDI sub-window) becomes the
// active one, and gives it up when that window is deactivated or the list is destroyed.
// Wheel turns inside a modal dialog or another top-level window keep their usual meaning.
class WheelRouter : public QObject
{
    Q_OBJECT
public:
    using Step = std::function<void(bool forward)>;

    static void follow(QWidget *list, Step step);
    // Gives the wheel to a following list at once, as activating its window does.
    static void claim(QWidget *list);
    static void release(QWidget *list);
    static QWidget *owner();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WheelRouter() = default;
    static WheelRouter &instance();
    void watchActivation(QWidget *list);
    bool routeWheel(QObject *watched, QEvent *event);

    QHash<QObject *, Step> m_steps;
    QHash<QObject *, bool> m_insideSubWindow;
    QPointer<QWidget> m_owner;
    int m_pending = 0; // angle not yet turned into a step (smooth-scrolling devices)
};
