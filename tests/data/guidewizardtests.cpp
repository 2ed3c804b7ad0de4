/*
 * Tests GuideWizard's page routing and its ownership of pages, using RecordingPage, a GuidePage
 * that logs each entry and can refuse to leave forward. The routing test adds four pages and a
 * route that jumps from first to chosen. It then plays clicks through a PageScript and compares
 * both the pages the script saw and the entries the pages logged. The ownership test checks that
 * the wizard does not delete a page that its parent has already taken away, and does delete a page
 * it still holds.
 */
#include "common/pagescript.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/ui/guidepage.h"
#include "data/ui/guidewizard.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace WidgetSteps;

namespace {

// A page that records how it was entered and can refuse to go on.
class RecordingPage : public GuidePage
{
public:
    RecordingPage(AppContext &context, const QString &name, Place place, QStringList &log,
                  QWidget *parent = nullptr)
        : GuidePage(context, place, parent), m_log(log)
    {
        setObjectName(name);
    }

    void enter(bool returnedTo) override
    {
        // returnedTo marks a re-entry, logged as "name again", so the log tells first visits from
        // returns.
        m_log << objectName() + (returnedTo ? QStringLiteral(" again") : QString());
    }

    bool refuseForward = false;
    bool finished = false;

protected:
    // While refuseForward is set, the wizard stays on the page when next is clicked.
    bool leaveForward() override { return !refuseForward; }
    void finish() override { finished = true; }

private:
    QStringList &m_log;
};

} // namespace

class GuideWizardTests : public QObject
{
    Q_OBJECT
private slots:
    void routeForwardAndBackTheWayCome();
    void pagesGoWithTheirParent();
};

void GuideWizardTests::routeForwardAndBackTheWayCome()
{
    TestHome home;
    QStringList entered;
    GuideWizard wizard(QStringLiteral("任务计划向导"));
    using Place = GuidePage::Place;
    auto *first = new RecordingPage(home.context(), "first", Place::First, entered);
    auto *skipped = new RecordingPage(home.context(), "skipped", Place::Middle, entered);
    auto *chosen = new RecordingPage(home.context(), "chosen", Place::Middle, entered);
    auto *last = new RecordingPage(home.context(), "last", Place::Last, entered);
    for (GuidePage *page : {static_cast<GuidePage *>(first), static_cast<GuidePage *>(skipped),
                            static_cast<GuidePage *>(chosen), static_cast<GuidePage *>(last)})
        wizard.addPage(page);
    // From first the route jumps over skipped; for any other page, nullptr lets the wizard go on
    // to the next page added.
    wizard.setRoute([&](GuidePage *from) -> GuidePage * { return from == first ? chosen : nullptr; });

    const auto next = [](GuidePage *page) { click(page, "next_btn"); };
    const auto back = [](GuidePage *page) { click(page, "prior_btn"); };
    // One act per page shown, in order: the seven acts match the seven entries expected in
    // script.pages.
    PageScript script({
        next,
        [&](GuidePage *page) {
            QCOMPARE(page->windowTitle(), QStringLiteral("任务计划向导"));
            chosen->refuseForward = true;
            // The refused click must keep the page shown and must log no entry, as the entered
            // list below shows.
            click(page, "next_btn");
            QVERIFY(page->isVisible());
            chosen->refuseForward = false;
            click(page, "next_btn");
        },
        back, // to the page that led here
        back, // past the page the route skipped
        next,
        next,
        [](GuidePage *page) { click(page, "cancel_btn"); },
    });
    QVERIFY(wizard.run());
    QVERIFY(script.allPlayed());
    // Going back from chosen returns to first and not to skipped, because the wizard retraces the
    // way it came.
    QCOMPARE(script.pages, QStringList({"first", "chosen", "last", "chosen", "first", "chosen", "last"}));
    QCOMPARE(entered, QStringList({"first", "chosen", "last", "chosen again", "first again",
                                   "chosen again", "last again"}));
    // The closing click on the last page calls its finish, and run returns true.
    QVERIFY(last->finished);
}

void GuideWizardTests::pagesGoWithTheirParent()
{
    TestHome home;
    QStringList entered;
    auto parent = std::make_unique<QWidget>();
    QPointer<GuidePage> page;
    {
        GuideWizard wizard(QStringLiteral("向导"));
        page = new RecordingPage(home.context(), "only", GuidePage::Place::First, entered,
                                 parent.get());
        wizard.addPage(page);
        parent.reset(); // takes the page along; the wizard must not delete it again
        QVERIFY(!page);
        // With its only page gone, the wizard has nothing to show and run returns false.
        QVERIFY(!wizard.run());
    }
    // kept outlives the wizard, so only the wizard can have deleted the page.
    auto *kept = new QWidget;
    {
        GuideWizard wizard(QStringLiteral("向导"));
        page = new RecordingPage(home.context(), "only", GuidePage::Place::First, entered, kept);
        wizard.addPage(page);
    }
    QVERIFY(!page); // the wizard deleted its page
    delete kept;
}

FINANCE_TEST_OBJECT(GuideWizardTests)

#include "guidewizardtests.moc"
