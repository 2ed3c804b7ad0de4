/*
 * Runs a set of wizard pages one at a time, each shown modally. Pages are kept in the order they
 * were added. A route, when set, can send "下一步" somewhere else. A history of pages left forward
 * lets "上一步" retrace the exact way the user came.
 */
#include "data/ui/guidewizard.h"

#include "data/ui/guidepage.h"

#include <QSet>

GuideWizard::GuideWizard(QString caption) : m_caption(std::move(caption)) {}

GuideWizard::~GuideWizard()
{
    // A page's parent window may have taken it already.
    for (const QPointer<GuidePage> &page : std::as_const(m_pages))
        delete page.data();
}

void GuideWizard::addPage(GuidePage *page)
{
    page->setWindowTitle(m_caption);
    m_pages.append(page);
}

GuidePage *GuideWizard::after(GuidePage *page) const
{
    // The route is asked first; a null answer falls back to the order pages were added. With pages
    // A, B, C and no route, after(B) is C and after(C) is nullptr.
    if (m_route) {
        if (GuidePage *routed = m_route(page))
            return routed;
    }
    const qsizetype index = m_pages.indexOf(page);
    return index >= 0 && index + 1 < m_pages.size() ? m_pages[index + 1].data() : nullptr;
}

bool GuideWizard::run()
{
    QList<QPointer<GuidePage>> wayBack; // the pages "上一步" returns through, latest last
    // Pages that have been on screen once, so enter() can tell a return from a first visit.
    QSet<GuidePage *> shown;
    QPointer<GuidePage> page = m_pages.value(0);
    while (page) {
        page->initGuideForm();
        page->enter(shown.contains(page));
        shown.insert(page);
        const int outcome = page->exec();
        // The page may have been deleted while modal, which nulls the QPointer; the run then ends
        // as closed.
        if (!page)
            return false;
        switch (outcome) {
        case GuidePage::Forward:
            wayBack.append(page);
            // A null next page, such as going forward from the last page with no route, ends the
            // loop, and run returns false.
            page = after(page);
            break;
        case GuidePage::Back:
            // With no history, the same page comes up again, entered as returned to.
            if (!wayBack.isEmpty())
                page = wayBack.takeLast();
            break;
        case GuidePage::Finished:
            return true;
        default:
            return false;
        }
    }
    return false;
}
