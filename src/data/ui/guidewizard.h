#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class GuidePage;

// Runs the pages of a set-up wizard one at a time, each modal: "下一步" goes on to the next
// page (the following one, or where a route leads), "上一步" back along the way the user came,
// so a summary returns to the page that led to it. Pages live as long as the wizard, so a
// page returned to still holds what the user gave it. Every page carries the wizard's caption.
class GuideWizard
{
public:
    // Where "下一步" leads from a page; nullptr for the page added after it.
    using Route = std::function<GuidePage *(GuidePage *from)>;

    explicit GuideWizard(QString caption);
    ~GuideWizard(); // deletes the pages
    GuideWizard(const GuideWizard &) = delete;
    GuideWizard &operator=(const GuideWizard &) = delete;

    // Takes the page; pages follow each other in the order they were added.
    void addPage(GuidePage *page);
    void setRoute(Route route) { m_route = std::move(route); }

    // Shows the pages from the first until one is closed or the last one is finished; true
    // for finished.
    bool run();

private:
    GuidePage *after(GuidePage *page) const;

    QString m_caption;
    QList<QPointer<GuidePage>> m_pages;
    Route m_route;
};
