#pragma once

#include <QObject>
#include <QPointer>

class EntryListView;

// While a list or query window is active, the mouse wheel anywhere in its main window moves
// that window's current row (towards the user: next row; away: previous row) instead of
// scrolling what lies under the pointer. The most recently activated window owns the wheel;
// a window that goes away releases it by being destroyed. Wheel turns inside a modal dialog
// or another top-level window keep their usual meaning.
class WheelRouter : public QObject
{
    Q_OBJECT
public:
    static void claim(EntryListView *view);
    static void release(EntryListView *view);
    static EntryListView *owner();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WheelRouter() = default;
    static WheelRouter &instance();

    QPointer<EntryListView> m_owner;
    int m_pending = 0; // angle not yet turned into a step (smooth-scrolling devices)
};
