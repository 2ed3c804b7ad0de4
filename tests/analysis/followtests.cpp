/*
 * Checks that open windows re-read the ledger when entries are booked through EntryStore. An
 * expense by-month window takes up a new expense and ignores an income, five incomes in a row
 * reset its rows once, and the balance window follows both kinds. Each test fills a fresh
 * TestHome, moves the number sequences on, opens and analyses a window, then books. QTRY_COMPARE
 * polls, so the update may arrive after the write returns.
 */
#include "analysisfixture.h"

#include "analysis/ui/analyse_balance_frm.h"
#include "analysis/ui/analysisfilterbar.h"
#include "analysis/ui/analysiswindow.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/ui/sqlrowsmodel.h"
#include "ledger/entrystore.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace AnalysisFixture;
using namespace WidgetSteps;

// Open analysis windows keep up with the ledger without 刷新.
class FollowTests : public QObject
{
    Q_OBJECT
private slots:
    void analysisFollowsEntriesOfItsKind();
    void manyWritesAtOnceRefreshOnce();
    void balanceFollowsEveryEntry();
};

namespace {

// The fixture's entries were written by number: new ones draw numbers after them.
void moveSequencesOn(TestHome &home)
{
    // Deleting and re-inserting both rows works whether or not the fixture left a row for either
    // type; starting at 100 keeps new numbers clear of the fixture's.
    QVERIFY(home.exec("delete from t_sys_seq where seq_type in ('ZC','SR')"));
    QVERIFY(home.exec("insert into t_sys_seq (seq_type, curr_value) values ('ZC', 100), ('SR', 100)"));
}

// Books one entry through EntryStore, the path whose writes the open windows follow, with a
// category code built from the kind's type code plus _10.
void book(TestHome &home, EntryKind kind, const QDate &day, double amount)
{
    const QString category = EntryKinds::typeCode(kind) + QStringLiteral("_10");
    const Result<bool> written = EntryStore(home.context())
                                     .write(kind, "0", QString(), day, category, amount, "CY1",
                                            QString(), "0");
    QVERIFY(written && *written);
}

// Fills the filter bar with the fixture's span and presses ToolButton1, so the grid already holds
// rows before anything is booked.
std::unique_ptr<AnalysisWindow> openByMonth(TestHome &home, EntryKind kind)
{
    auto window = showAsChild(
        std::make_unique<AnalysisWindow>(home.context(), kind, AnalysisDimension::ByDate),
        QSize(1254, 700));
    window->filterBar()->fill(span());
    click(window.get(), "ToolButton1");
    return window;
}

} // namespace

void FollowTests::analysisFollowsEntriesOfItsKind()
{
    TestHome home;
    ScriptedPrompt prompt;
    fill(home);
    moveSequencesOn(home);
    auto window = openByMonth(home, EntryKind::Payout);
    QCOMPARE(shownRows(*window->grid()->model()).at(1), QString("2026-04|10.00|0.33"));

    book(home, EntryKind::Payout, QDate(2026, 4, 2), 1234.5);
    // April held 10.00; adding 1234.5 gives 1,244.50, and the average column is the total over
    // thirty: 1244.5 / 30 = 41.48.
    QTRY_COMPARE(shownRows(*window->grid()->model()).at(1), QString("2026-04|1,244.50|41.48"));

    // An income is none of an expense window's business.
    QSignalSpy resets(&window->rows(), &QAbstractItemModel::modelReset);
    // The spy starts after the expense refresh, so it counts only resets caused by the income; the
    // short wait lets any pending refresh run before the count is read.
    book(home, EntryKind::Income, QDate(2026, 4, 3), 50);
    QTest::qWait(20);
    QCOMPARE(resets.count(), 0);
    QVERIFY(prompt.messages.isEmpty());
}

void FollowTests::manyWritesAtOnceRefreshOnce()
{
    TestHome home;
    fill(home);
    moveSequencesOn(home);
    auto window = openByMonth(home, EntryKind::Income);
    QSignalSpy resets(&window->rows(), &QAbstractItemModel::modelReset);
    for (int day = 1; day <= 5; ++day)
        book(home, EntryKind::Income, QDate(2026, 5, day), 2);
    // May held 310.00; five entries of 2 make 320.00 and 320 / 30 = 10.67, and one reset for five
    // writes is required.
    QTRY_COMPARE(shownRows(*window->grid()->model()).at(2), QString("2026-05|320.00|10.67"));
    QTest::qWait(20);
    QCOMPARE(resets.count(), 1);
}

void FollowTests::balanceFollowsEveryEntry()
{
    TestHome home;
    fill(home);
    moveSequencesOn(home);
    auto window = showAsChild(std::make_unique<Tanalyse_balance_frm>(home.context()),
                              QSize(1254, 700));
    const QString before = shownRows(*window->grid()->model()).at(5);
    // The sixth row is June: the first amount follows incomes, the second payouts, the third their
    // difference, so 2500 of income then 0.5 of payout end at 3,500.00 | 1,000.50 | 2,499.50.
    QCOMPARE(before, QString("2026-06|1,000.00|1,000.00|0.00"));
    book(home, EntryKind::Income, QDate(2026, 6, 3), 2500);
    QTRY_COMPARE(shownRows(*window->grid()->model()).at(5),
                 QString("2026-06|3,500.00|1,000.00|2,500.00"));
    book(home, EntryKind::Payout, QDate(2026, 6, 4), 0.5);
    QTRY_COMPARE(shownRows(*window->grid()->model()).at(5),
                 QString("2026-06|3,500.00|1,000.50|2,499.50"));
}

FINANCE_TEST_OBJECT(FollowTests)
#include "followtests.moc"
