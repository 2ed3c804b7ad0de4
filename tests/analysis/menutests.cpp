/*
 * Drives the main window's commands. Each action opens one analysis window in the MDI area with
 * the expected object name and title, and giving the command again brings that window back instead
 * of adding another. A second test shows that an open window keeps its filter and rows when
 * re-activated. Closing it and giving the command again builds a new window, which reads the
 * ledger afresh and starts from the default picks while the other windows stay. ScriptedPrompt
 * records any message, and every test requires that none appear.
 */
#include "analysisfixture.h"

#include "analysis/ui/analyse_balance_frm.h"
#include "analysis/ui/analysisfilterbar.h"
#include "analysis/ui/analysiswindow.h"
#include "app/ui/main_frm.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

using namespace AnalysisFixture;
using namespace WidgetSteps;

class MenuTests : public QObject
{
    Q_OBJECT
private slots:
    void commandsOpenTheirWindowOnce_data();
    void commandsOpenTheirWindowOnce();
    void reopeningAfterACloseStartsAfresh();
};

namespace {

// Returns the widget inside the MDI area's active subwindow, or null when none is active, so
// windows can be compared by identity.
QWidget *activeChild(Tmain_frm &main)
{
    QMdiSubWindow *active = main.findChild<QMdiArea *>("mdi_area")->activeSubWindow();
    return active ? active->widget() : nullptr;
}

// Looks the action up by object name; on a miss QVERIFY2 fails with the command as message and
// returns from this helper before trigger is reached.
void trigger(Tmain_frm &main, const char *command)
{
    QAction *action = main.findChild<QAction *>(command);
    QVERIFY2(action, command);
    action->trigger();
}

} // namespace

void MenuTests::commandsOpenTheirWindowOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    // Several commands share a window: analysis_tbtn and payoutStats_act open the same window as
    // payoutComposite_act, and incomeStats_act the same as incomeComposite_act.
    const QList<QStringList> rows = {
        {"payoutByDate_act", "Tanalysepayout_by_date_frm", "家庭财务支出按时间分析"},
        {"payoutByItem_act", "Tanalysepayout_by_item_frm", "家庭财务支出按科目分析"},
        {"payoutByMember_act", "Tanalysepayout_by_obj_frm", "家庭财务支出按对象分析"},
        {"payoutComposite_act", "Tanalysepayout_frm", "家庭财务支出综合分析"},
        {"incomeByDate_act", "Tanalyseincome_by_date_frm", "家庭财务收入按时间分析"},
        {"incomeByItem_act", "Tanalyseincome_by_item_frm", "家庭财务收入按科目分析"},
        {"incomeByMember_act", "Tanalyseincome_by_obj_frm", "家庭财务收入按对象分析"},
        {"incomeComposite_act", "Tanalyseincome_frm", "家庭财务收入综合分析"},
        {"balance_act", "Tanalyse_balance_frm", "财务收支平衡分析"},
        {"analysis_tbtn", "Tanalysepayout_frm", "家庭财务支出综合分析"},
        {"payoutStats_act", "Tanalysepayout_frm", "家庭财务支出综合分析"},
        {"incomeStats_act", "Tanalyseincome_frm", "家庭财务收入综合分析"},
    };
    for (const QStringList &row : rows)
        QTest::newRow(qPrintable(row[0])) << row[0] << row[1] << row[2];
}

void MenuTests::commandsOpenTheirWindowOnce()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    ScriptedPrompt prompt;
    TestHome home;
    Tmain_frm main(home.context());
    main.show();
    trigger(main, qPrintable(command));
    QWidget *opened = activeChild(main);
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), window);
    QCOMPARE(opened->windowTitle(), caption);
    QCOMPARE(main.childCount(), 1);
    // The second trigger must bring back the window already open, so the active child is the same
    // pointer and the count stays 1.
    trigger(main, qPrintable(command));
    QCOMPARE(activeChild(main), opened);
    QCOMPARE(main.childCount(), 1);
    QVERIFY(prompt.messages.isEmpty());
}

void MenuTests::reopeningAfterACloseStartsAfresh()
{
    ScriptedPrompt prompt;
    TestHome home;
    fill(home);
    Tmain_frm main(home.context());
    main.show();

    trigger(main, "payoutByItem_act");
    auto *byItem = qobject_cast<AnalysisWindow *>(activeChild(main));
    QVERIFY(byItem);
    byItem->filterBar()->fill(span("宠物"));
    trigger(main, "balance_act");
    auto *balance = qobject_cast<Tanalyse_balance_frm *>(activeChild(main));
    QVERIFY(balance);
    const QStringList balanceBefore = shownRows(*balance->grid()->model());
    // Written straight into the table while the balance window is open; the comparison after
    // re-triggering shows the open window still holds the rows it had.
    home.exec("insert into t_payout(payout_no,payout_date,payout_account_cd,payout_item_cd,"
              "payout_amt,payout_obj_cd,create_date,isauto)"
              " values('ZC99','2026-01-05','ZH_001','ZC_0101',12,'','2026-01-05 08:00:00','0')");

    // Given again while open: brought to the front as it is.
    trigger(main, "payoutByItem_act");
    QCOMPARE(activeChild(main), byItem);
    QCOMPARE(byItem->filterBar()->filter(), span("宠物"));
    trigger(main, "balance_act");
    QCOMPARE(activeChild(main), balance);
    QCOMPARE(shownRows(*balance->grid()->model()), balanceBefore);

    // Closed, the next command makes a new window from the start; the others stay.
    balance->parentWidget()->close();
    // Polls until the main window no longer reports a balance window, before the command is given
    // again.
    QTRY_VERIFY(!main.existingWindow(WindowKind::Balance));
    trigger(main, "balance_act");
    balance = qobject_cast<Tanalyse_balance_frm *>(activeChild(main));
    QVERIFY(balance);
    // The new window reads the ledger again: January shows 0.00 income, the 12 written above as
    // payout, and -12.00 as the difference.
    QCOMPARE(shownRows(*balance->grid()->model()).first(), QString("2026-01|0.00|12.00|-12.00"));
    QCOMPARE(main.existingWindow(WindowKind::PayoutByItem), byItem);

    byItem->parentWidget()->close();
    QTRY_VERIFY(!main.existingWindow(WindowKind::PayoutByItem));
    trigger(main, "payoutByItem_act");
    auto *fresh = qobject_cast<AnalysisWindow *>(activeChild(main));
    QVERIFY(fresh);
    // The new window starts from the defaults, June 2026 to June 2026 with 全部 in every list, not
    // from the 宠物 filter of the closed one.
    QCOMPARE(fresh->filterBar()->filter(), AnalysisFilter({2026, 6, 2026, 6, all, all, all}));
    QVERIFY(prompt.messages.isEmpty());
}

FINANCE_TEST_OBJECT(MenuTests)
#include "menutests.moc"
