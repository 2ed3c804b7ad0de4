#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class GuidePage;

// Drives a wizard as a user does: plays one act on each page the wizard shows, in order, and
// records which pages were shown. A page that an act leaves open, or that comes with no act
// left, is closed and fails the running test, so a wrong turn never waits for ever. An act
// that expects its page to stay open (a check refused) closes it itself.
class PageScript : public QObject
{
public:
    using Act = std::function<void(GuidePage *page)>;

    explicit PageScript(QList<Act> acts);
    ~PageScript() override;

    QStringList pages; // object names of the pages shown, in order
    bool allPlayed() const { return m_acts.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void play(GuidePage *page);

    QList<Act> m_acts;
};
