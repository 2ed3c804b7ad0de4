/*
 * Qt Test cases for the expense and income list windows. init gives every test a fresh TestHome
 * and ScriptedPrompt. A test seeds rows with LedgerFixture, opens a Tpayout_frm or Tincome_frm,
 * and drives it through named tool buttons, named actions (N2 text view, N3 add, N4 copy), keys
 * and wheel events. Results are read back from the list model, the grid and the text view, the
 * prompt's recorded texts and queued answers, and the database itself. Helpers in the anonymous
 * namespace turn the navigation buttons into a four-digit string, list the model's entry numbers,
 * send wheel events and sample painted cell colours.
 */
#include "ledgerfixture.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "common/workbookreader.h"
#include "data/appclock.h"
#include "data/ui/viewoperations.h"
#include "data/ui/wheelrouter.h"
#include "ledger/entrylistmodel.h"
#include "ledger/entrystore.h"
#include "ledger/ui/entrylistview.h"
#include "ledger/ui/entryrowdelegate.h"
#include "ledger/ui/income_frm.h"
#include "ledger/ui/payout_frm.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace LedgerFixture;
using namespace WidgetSteps;

namespace {

// Every date and moment the tests write is built from this single moment, not from the real clock.
const QDate today = TestHome::defaultNow().date(); // 2026-06-17
const QDateTime now = TestHome::defaultNow();

// Three expenses of this month: ZC1 typed today for last week, ZC2 dated today but typed
// yesterday, ZC3 of today typed today.
void addThreeExpenses(TestHome &home)
{
    // The amounts 5, 25 and 88 add up to 118, the sum the export test expects.
    addEntry(home, {EntryKind::Payout, "ZC1", today.addDays(-7), now.addSecs(-3600), "ZC_0101", 5});
    addEntry(home, {EntryKind::Payout, "ZC2", today, now.addDays(-1), "ZC_0102", 25});
    addEntry(home, {EntryKind::Payout, "ZC3", today, now.addSecs(-60), "ZC_0103", 88});
    // With the counter at 3, the next expense number drawn is ZC4, which textViewIsASnapshot looks
    // for.
    setCounter(home, "ZC", 3);
}

std::unique_ptr<EntryListWindow> openWindow(TestHome &home, EntryKind kind)
{
    std::unique_ptr<EntryListWindow> window;
    // Payout opens the expense window, and any other kind opens the income window.
    if (kind == EntryKind::Payout)
        window = std::make_unique<Tpayout_frm>(home.context());
    else
        window = std::make_unique<Tincome_frm>(home.context());
    return showAsChild(std::move(window));
}

QToolButton *button(QWidget *window, const char *name)
{
    // findChild returns nullptr when no button has that object name. Callers dereference the
    // result, so the name must exist.
    return window->findChild<QToolButton *>(QString::fromLatin1(name));
}

QString states(QWidget *window)
{
    QString text;
    // The digits follow first, prior, next, last. For example, "0011" means first and prior are
    // disabled and next and last are enabled, as on the first row.
    for (const char *name : {"first_btn", "prior_btn", "next_btn", "last_btn"})
        text += button(window, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QStringList numbers(const EntryListModel &model)
{
    QStringList list;
    // The entry numbers are listed in model row order, which is the order the window displays.
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.entry(row).number;
    return list;
}

void turnWheel(QWidget *target, int delta)
{
    // The event is placed at the target's centre. By Qt convention a positive angle delta turns
    // away from the user and -120 is one notch towards them.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the row change can be checked right after the call.
    QApplication::sendEvent(target, &event);
}

QColor cellColor(QTableView *grid, int row, int column)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // grab() renders the viewport anew on every call, so the colour reflects the settings and
    // clock at that moment. The pixel sits 3 pixels inside the cell's right edge at its vertical
    // centre.
    return grid->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
}

} // namespace

class ListWindowTests : public QObject
{
    Q_OBJECT
private slots:
    // Each test gets a new home and a new prompt, so no rows, settings or queued answers carry
    // over between tests.
    void init() { home = std::make_unique<TestHome>(); prompt = std::make_unique<ScriptedPrompt>(); }
    void cleanup() { prompt.reset(); home.reset(); }

    void opensTheDisplayPeriodNewestFirst_data();
    void opensTheDisplayPeriodNewestFirst();
    void navigationButtonsFollowTheRow();
    void emptyPeriod();
    void textViewIsASnapshot();
    void refreshedReportMatchesAFreshOne_data();
    void refreshedReportMatchesAFreshOne();
    void viewModeSetting_data();
    void viewModeSetting();
    void rowColours();
    void colourSettings_data();
    void colourSettings();
    void deleteAsksAndTellsOnlyWhenDeleted();
    void deleteThatFailedIsNotASuccess();
    void wheelMovesTheCurrentRow();
    void copyCommand();
    void exportNamesTheFileAfterTheList();
    void splitterToggle();
    void textNavigationScrollsElevenLines();
    void commandKeys_data();
    void commandKeys();
    void commandKeysAreShownInTheToolTips();

private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<ScriptedPrompt> prompt;
};

void ListWindowTests::opensTheDisplayPeriodNewestFirst_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("amountTitle");
    // Each row pairs a kind with the window caption and the amount column title it must show.
    QTest::newRow("expenses") << EntryKind::Payout << "财务支出" << "支出金额";
    QTest::newRow("incomes") << EntryKind::Income << "财务收入" << "收入金额";
}

void ListWindowTests::opensTheDisplayPeriodNewestFirst()
{
    QFETCH(EntryKind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, amountTitle);
    const QString t = EntryKinds::typeCode(kind);
    const QString item = t + "_01";
    // Entries 2 and 3 share a day and differ only in the time typed. Entry 4 was typed this month
    // but is dated last month, so it must stay out of a period chosen by entry date.
    addEntry(*home, {kind, t + "1", QDate(2026, 6, 1), QDateTime(QDate(2026, 6, 1), QTime(9, 0)), item});
    addEntry(*home, {kind, t + "2", QDate(2026, 6, 16), QDateTime(QDate(2026, 6, 16), QTime(9, 0)), item});
    addEntry(*home, {kind, t + "3", QDate(2026, 6, 16), QDateTime(QDate(2026, 6, 16), QTime(10, 0)), item});
    addEntry(*home, {kind, t + "4", QDate(2026, 5, 31), QDateTime(QDate(2026, 6, 16), QTime(10, 0)), item});
    addSecondAccount(*home);
    // Entry 5 has amount 1, is booked to the second account and was typed just now.
    addEntry(*home, {kind, t + "5", QDate(2026, 6, 2), now, item, 1, "", "", "0", "ZH_002"});

    auto window = openWindow(*home, kind);
    QCOMPARE(window->windowTitle(), caption);
    const EntryListModel &model = window->view()->model();
    // The display period is this month (the delivered setting); all accounts are listed.
    QCOMPARE(numbers(model), (QStringList{t + "3", t + "2", t + "5", t + "1"}));
    QCOMPARE(model.headerData(EntryListModel::AmountColumn, Qt::Horizontal).toString(), amountTitle);
    // Row 2 holds entry 5, and its account column shows the second account's name rather than its
    // code.
    QCOMPARE(model.index(2, EntryListModel::AccountColumn).data().toString(), QString("隔壁"));
    QVERIFY(window->view()->grid()->isVisible());
    QVERIFY(!window->view()->memo()->isVisible());
    // The hint button's tooltip differs by kind, and only the expense window shows its new button
    // as an icon alone.
    QCOMPARE(button(window.get(), "save_btn")->toolTip(),
             kind == EntryKind::Payout ? QString("科目提示") : QString("录入提示"));
    QCOMPARE(button(window.get(), "new_btn")->toolButtonStyle() == Qt::ToolButtonIconOnly,
             kind == EntryKind::Payout);
}

void ListWindowTests::navigationButtonsFollowTheRow()
{
    addThreeExpenses(*home);
    auto window = openWindow(*home, EntryKind::Payout);
    QTableView *grid = window->view()->grid();
    QCOMPARE(grid->currentIndex().row(), 0);
    // On the first of three rows, only next and last are enabled. On the last row, only first and
    // prior are, which gives "1100".
    QCOMPARE(states(window.get()), QString("0011"));
    QTest::mouseClick(button(window.get(), "next_btn"), Qt::LeftButton);
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(states(window.get()), QString("1111"));
    QTest::mouseClick(button(window.get(), "last_btn"), Qt::LeftButton);
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(states(window.get()), QString("1100"));
    // Keys in the grid refresh the states too.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(states(window.get()), QString("0011"));

    // The text view enables all four and disables edit, delete and hint.
    window->findChild<QAction *>("N2")->trigger();
    QCOMPARE(states(window.get()), QString("1111"));
    QVERIFY(!button(window.get(), "edit_btn")->isEnabled());
    QVERIFY(!button(window.get(), "delete_btn")->isEnabled());
    QVERIFY(!button(window.get(), "save_btn")->isEnabled());
    QVERIFY(button(window.get(), "more_btn")->isEnabled());
    // Back in the grid the row decides again.
    QTest::mouseClick(button(window.get(), "view_btn"), Qt::LeftButton);
    QCOMPARE(states(window.get()), QString("0011"));
    // more_btn enlarges the text and is enabled only while the text view is shown.
    QVERIFY(!button(window.get(), "more_btn")->isEnabled());
}

void ListWindowTests::emptyPeriod()
{
    auto window = openWindow(*home, EntryKind::Income);
    QCOMPARE(window->view()->model().rowCount(), 0);
    // With no rows at all, next and last are disabled while first and prior stay enabled.
    QCOMPARE(states(window.get()), QString("1100"));
    window->findChild<QAction *>("N2")->trigger();
    // An empty report still consists of its closing line of 78 dashes.
    QCOMPARE(window->view()->memo()->toPlainText(), QString(78, '-'));
    // Nothing to edit, delete or export.
    QTest::mouseClick(button(window.get(), "view_btn"), Qt::LeftButton);
    // Both clicks only produce messages. The prompt records them in click order, and no
    // confirmation is asked first.
    QTest::mouseClick(button(window.get(), "delete_btn"), Qt::LeftButton);
    QTest::mouseClick(button(window.get(), "exp_btn"), Qt::LeftButton);
    QCOMPARE(prompt->texts(), (QStringList{"没有要删除的记录！", "没有任何数据可供导出"}));
}

void ListWindowTests::textViewIsASnapshot()
{
    addThreeExpenses(*home);
    auto window = openWindow(*home, EntryKind::Payout);
    window->findChild<QAction *>("N2")->trigger();
    QPlainTextEdit *memo = window->view()->memo();
    QVERIFY(memo->isVisible());
    const QString before = memo->toPlainText();
    QVERIFY(before.contains("支出编号：ZC3"));

    // The counter was set to 3, so this expense is numbered ZC4.
    QCOMPARE(EntryStore(home->context()).setPayout("0", "0", today, "ZC_0104", 9, "", "new", "0"), true);
    QCOMPARE(window->view()->model().rowCount(), 4); // the grid follows
    QCOMPARE(memo->toPlainText(), before);          // the text waits for a refresh
    QTest::mouseClick(button(window.get(), "refresh_btn"), Qt::LeftButton);
    QVERIFY(memo->toPlainText().contains("支出编号：ZC4"));

    // Text size.
    const int size = memo->font().pointSize();
    QTest::mouseClick(button(window.get(), "more_btn"), Qt::LeftButton);
    QCOMPARE(memo->font().pointSize(), size + 2);
    QTest::mouseClick(button(window.get(), "small_btn"), Qt::LeftButton);
    // One step up and two steps down, each of 2 points, leave the font 2 points below where it
    // started.
    QTest::mouseClick(button(window.get(), "small_btn"), Qt::LeftButton);
    QCOMPARE(memo->font().pointSize(), size - 2);
}

void ListWindowTests::refreshedReportMatchesAFreshOne_data()
{
    QTest::addColumn<QStringList>("changes");
    // Each row is a list of raw SQL statements run after the report is built. The rows cover
    // inserts, deletes, updates with a two-line remark, and emptying the table.
    QTest::newRow("nothing changed") << QStringList{};
    QTest::newRow("new entry on the newest day")
        << QStringList{"insert into t_payout (payout_no,payout_date,create_date,payout_account_cd,"
                       "payout_item_cd,payout_amt,isauto) values ('ZC9','2026-06-17',"
                       "'2026-06-17 10:29:00','ZH_001','ZC_0101',3,'0')"};
    QTest::newRow("new entry on a new day")
        << QStringList{"insert into t_payout (payout_no,payout_date,create_date,payout_account_cd,"
                       "payout_item_cd,payout_amt,isauto) values ('ZC9','2026-06-12',"
                       "'2026-06-17 10:29:00','ZH_001','ZC_0101',3,'0')"};
    QTest::newRow("entry of the middle deleted")
        << QStringList{"delete from t_payout where payout_no = 'ZC2'"};
    QTest::newRow("only entry of a day deleted")
        << QStringList{"delete from t_payout where payout_no = 'ZC4'"};
    QTest::newRow("amounts and remarks changed")
        << QStringList{"update t_payout set payout_amt = 1234567.5 where payout_no = 'ZC1'",
                       "update t_payout set payout_remark = '两行\n备注' where payout_no = 'ZC3'"};
    QTest::newRow("everything deleted") << QStringList{"delete from t_payout"};
}

void ListWindowTests::refreshedReportMatchesAFreshOne()
{
    QFETCH(QStringList, changes);
    addThreeExpenses(*home);
    // ZC4 is dated three days ago and is alone on its day, which is what the "only entry of a day
    // deleted" row removes.
    addEntry(*home, {EntryKind::Payout, "ZC4", today.addDays(-3), now.addDays(-3), "ZC_0101", 7,
                     "", "早饭"});
    auto window = openWindow(*home, EntryKind::Payout);
    // The report is built before the changes. The changes go straight to the database, so only
    // refresh_btn can bring them into the text.
    window->findChild<QAction *>("N2")->trigger();
    for (const QString &change : changes)
        QVERIFY(home->exec(change));
    QTest::mouseClick(button(window.get(), "refresh_btn"), Qt::LeftButton);

    // A window opened now writes its report whole; the refreshed one must read the same.
    auto fresh = openWindow(*home, EntryKind::Payout);
    fresh->findChild<QAction *>("N2")->trigger();
    const QString expected = fresh->view()->memo()->toPlainText();
    // Even after "everything deleted", the fresh report ends in the dash line.
    QVERIFY(expected.endsWith(QString(78, '-')));
    QCOMPARE(window->view()->memo()->toPlainText(), expected);
    QCOMPARE(window->view()->memo()->document()->blockCount(),
             fresh->view()->memo()->document()->blockCount());
    // After a refresh the text starts at the top again.
    QCOMPARE(window->view()->memo()->verticalScrollBar()->value(), 0);
}

void ListWindowTests::viewModeSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("gridShown");
    QTest::addColumn<bool>("reportBuilt");
    QTest::newRow("grid") << "0" << true << false;
    QTest::newRow("text") << "1" << false << true;
    // A missing entry shows the text view but does not build the report, so ZC3 does not appear in
    // it.
    QTest::newRow("missing") << "" << false << false;
}

void ListWindowTests::viewModeSetting()
{
    QFETCH(QString, setting);
    QFETCH(bool, gridShown);
    QFETCH(bool, reportBuilt);
    addThreeExpenses(*home);
    // For the missing case a placeholder value "x" is written first, so there is an exact line to
    // cut out of the file below.
    QVERIFY(home->context().settings().setIniValue("viewModule", "viewModule",
                                                   setting.isEmpty() ? "x" : setting));
    if (setting.isEmpty()) {
        // An absent entry reads as the missing marker.
        QFile ini(home->context().settings().path());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // Removing the whole line, newline included, makes the key absent instead of empty.
        const QByteArray content = ini.readAll().replace("viewModule=x\n", "");
        ini.close();
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(content);
        ini.close();
        QCOMPARE(home->context().settings().GetIniValue("viewModule", "viewModule"), QString("99999"));
    }
    auto window = openWindow(*home, EntryKind::Payout);
    QCOMPARE(window->view()->grid()->isVisible(), gridShown);
    QCOMPARE(window->view()->memo()->isVisible(), !gridShown);
    QCOMPARE(window->view()->memo()->toPlainText().contains("ZC3"), reportBuilt);
}

void ListWindowTests::rowColours()
{
    addThreeExpenses(*home);
    // A colour number: blue in the high byte, so this is pure green.
    QVERIFY(home->context().settings().setIniValue("Color", "todayColor", "$0000FF00"));
    auto window = openWindow(*home, EntryKind::Payout);
    QTableView *grid = window->view()->grid();
    QCOMPARE(numbers(window->view()->model()), (QStringList{"ZC3", "ZC2", "ZC1"}));
    // Pending events run before the grid is grabbed, so the cells are laid out when they are
    // sampled.
    QCoreApplication::processEvents();
    // ZC3 is the current row; ZC1 was typed today although dated last week; ZC2 is dated
    // today but was typed yesterday.
    QCOMPARE(cellColor(grid, 0, 1), EntryRowDelegate::currentRowColor());
    QCOMPARE(cellColor(grid, 2, 1), QColor(0, 255, 0));
    QCOMPARE(cellColor(grid, 1, 1), grid->palette().color(QPalette::Base));
    // Moving to the last row makes ZC1 current, and ZC3 on row 0 now shows the today colour.
    QTest::mouseClick(button(window.get(), "last_btn"), Qt::LeftButton);
    QCOMPARE(cellColor(grid, 2, 1), EntryRowDelegate::currentRowColor());
    QCOMPARE(cellColor(grid, 0, 1), QColor(0, 255, 0));

    // A colour chosen meanwhile shows at the next drawing, without a re-run.
    QVERIFY(home->context().settings().setIniValue("Color", "todayColor", "clYellow"));
    // The new name is read at the next grab, which repaints the viewport.
    QCOMPARE(cellColor(grid, 0, 1), QColor(255, 255, 0));
    // Past midnight the entries typed the day before lose the colour, also without a re-run.
    AppClock::setFixed(now.addDays(1));
    QCOMPARE(cellColor(grid, 0, 1), grid->palette().color(QPalette::Base));
    QCOMPARE(cellColor(grid, 1, 1), grid->palette().color(QPalette::Base));
}

void ListWindowTests::colourSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("name") << "clFuchsia" << QColor(255, 0, 255);
    QTest::newRow("name, any case") << "CLYELLOW" << QColor(255, 255, 0);
    QTest::newRow("html form") << "#336699" << QColor(0x33, 0x66, 0x99);
    // With blue in the high byte, the bytes 00 FF 80 00 give blue FF, green 80 and red 00.
    QTest::newRow("hexadecimal number") << "$00FF8000" << QColor(0x00, 0x80, 0xFF);
    QTest::newRow("decimal number") << "16711935" << QColor(255, 0, 255);
    QTest::newRow("missing marker") << "99999" << QColor(0x9F, 0x86, 0x01);
    // Text that matches no form yields an invalid colour.
    QTest::newRow("nonsense") << "nonsense" << QColor();
}

void ListWindowTests::colourSettings()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const QColor parsed = ViewOperations::colorFromSetting(text);
    QCOMPARE(parsed.isValid(), colour.isValid());
    // Only validity is compared for the invalid case. The channel checks below need a valid
    // colour.
    if (!colour.isValid())
        return;
    // Channels are read through getRGB by letter, so the test covers that conversion as well.
    QCOMPARE(ViewOperations::getRGB(parsed, "R"), colour.red());
    QCOMPARE(ViewOperations::getRGB(parsed, "G"), colour.green());
    QCOMPARE(ViewOperations::getRGB(parsed, "B"), colour.blue());
}

void ListWindowTests::deleteAsksAndTellsOnlyWhenDeleted()
{
    addThreeExpenses(*home);
    auto window = openWindow(*home, EntryKind::Payout);
    QTest::mouseClick(button(window.get(), "next_btn"), Qt::LeftButton); // ZC2

    // Answering No leaves the table unchanged and shows only the question.
    prompt->answers.enqueue(false);
    QTest::mouseClick(button(window.get(), "delete_btn"), Qt::LeftButton);
    QCOMPARE(count(*home, "t_payout"), 3);
    QCOMPARE(prompt->texts(), QStringList{"你确认要永久删除这条帐务记录吗？"});

    prompt->clear();
    prompt->answers.enqueue(true);
    QTest::mouseClick(button(window.get(), "delete_btn"), Qt::LeftButton);
    QCOMPARE(prompt->texts(), (QStringList{"你确认要永久删除这条帐务记录吗？", "删除成功"}));
    QCOMPARE(numbers(window->view()->model()), (QStringList{"ZC3", "ZC1"}));
    // The list starts again on its first row, as after every re-run.
    QCOMPARE(window->view()->grid()->currentIndex().row(), 0);

    // Deleted meanwhile elsewhere: no success is claimed, the list catches up.
    QTest::mouseClick(button(window.get(), "next_btn"), Qt::LeftButton); // ZC1
    // ZC1 is removed directly in the database while it is the current row. The confirmed delete
    // then reports no success, and the list re-runs without it.
    QVERIFY(home->exec("delete from t_payout where payout_no = 'ZC1'"));
    prompt->clear();
    prompt->answers.enqueue(true);
    QTest::mouseClick(button(window.get(), "delete_btn"), Qt::LeftButton);
    QCOMPARE(prompt->texts(), QStringList{"你确认要永久删除这条帐务记录吗？"});
    QCOMPARE(numbers(window->view()->model()), QStringList{"ZC3"});
}

void ListWindowTests::deleteThatFailedIsNotASuccess()
{
    addThreeExpenses(*home);
    auto window = openWindow(*home, EntryKind::Payout);
    // The trigger aborts every delete on t_payout, so the confirmed delete fails in the database.
    QVERIFY(home->exec("CREATE TRIGGER keep BEFORE DELETE ON t_payout"
                       " BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    prompt->answers.enqueue(true);
    QTest::mouseClick(button(window.get(), "delete_btn"), Qt::LeftButton);
    QCOMPARE(prompt->texts(), (QStringList{"你确认要永久删除这条帐务记录吗？",
                                           "数据录入异常，请重启后重新录入或者联系软件开发者！"}));
    // After the failure the list still holds all three rows.
    QCOMPARE(window->view()->model().rowCount(), 3);
}

void ListWindowTests::wheelMovesTheCurrentRow()
{
    addThreeExpenses(*home);
    auto window = openWindow(*home, EntryKind::Payout);
    EntryListView *view = window->view();
    // The view takes the wheel, which WheelRouter then steers to it, whatever widget the pointer
    // is over.
    view->claimWheel();
    QTableView *grid = view->grid();

    // Towards the user: the next row, whatever control is under the pointer.
    turnWheel(button(window.get(), "exit_btn"), -120);
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(states(window.get()), QString("1111"));
    turnWheel(grid->viewport(), 120);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(states(window.get()), QString("0011"));

    // In the text view the hidden grid moves and the text stays where it is.
    window->findChild<QAction *>("N2")->trigger();
    QPlainTextEdit *memo = view->memo();
    turnWheel(memo->viewport(), -120);
    turnWheel(memo->viewport(), -120);
    // Two notches towards the user move the hidden grid from row 0 to row 2, while the text's
    // scroll bar stays at 0.
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QCOMPARE(states(window.get()), QString("1111"));

    // A window that is gone no longer takes the wheel.
    window.reset();
    QVERIFY(!WheelRouter::owner());
    QWidget other;
    other.resize(100, 100);
    other.show();
    turnWheel(&other, -120);
}

void ListWindowTests::copyCommand()
{
    const QDate yesterday = today.addDays(-1);
    addEntry(*home, {EntryKind::Income, "SR1", yesterday, now.addDays(-1), "SR_0101", 8000});
    addEntry(*home, {EntryKind::Income, "SR2", yesterday, now.addDays(-1), "SR_0102", 100});
    addEntry(*home, {EntryKind::Income, "SR3", yesterday, now.addDays(-1), "SR_0103", 7});
    setCounter(*home, "SR", 3);
    // ReminderStops counts reminder stops in place of the real action while it lives.
    ReminderStops stops(home->context());
    auto window = openWindow(*home, EntryKind::Income);
    QAction *copy = window->findChild<QAction *>("N4");

    // Declining the question copies nothing.
    prompt->answers.enqueue(false);
    copy->trigger();
    QCOMPARE(count(*home, "t_income"), 3);

    prompt->answers.enqueue(true);
    copy->trigger();
    // The three incomes from yesterday are copied, the list grows to 6 rows and exactly one
    // reminder stop is counted.
    QCOMPARE(prompt->texts().last(), QString("已成功复制3条帐务数据!"));
    QCOMPARE(window->view()->model().rowCount(), 6);
    QCOMPARE(stops.count, 1);

    prompt->clear();
    copy->trigger();
    // The second copy is refused with only this message, without asking the question first.
    QCOMPARE(prompt->texts(), QStringList{"已经将昨天的数据复制过了，请确认！"});

    // The expense list has nothing from yesterday.
    auto expenses = openWindow(*home, EntryKind::Payout);
    prompt->clear();
    prompt->answers.enqueue(true);
    expenses->findChild<QAction *>("N4")->trigger();
    // For expenses the question comes first, and only after Yes is the empty yesterday reported.
    QCOMPARE(prompt->texts(), (QStringList{"您确定要将昨天全部的帐务复制到今天的帐务里面吗?",
                                           "昨天没有任何的帐务数据，在使用复制前请确保前一天有数据存在。"}));
}

void ListWindowTests::exportNamesTheFileAfterTheList()
{
    addThreeExpenses(*home);
    auto window = openWindow(*home, EntryKind::Payout);
    QTemporaryDir dir;
    // The first answer accepts the conversion and the second declines opening the file. The save
    // path is taken from the queued files.
    prompt->answers << true << false;
    prompt->files.enqueue(dir.filePath("list.xlsx"));
    const QLocale before;
    // The Chinese locale is set only around the click, so the proposed file name uses its short
    // date format. Restoring the previous locale keeps other tests unaffected.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QTest::mouseClick(button(window.get(), "exp_btn"), Qt::LeftButton);
    QLocale::setDefault(before);
    QCOMPARE(prompt->proposedPaths.size(), 1);
    // Today (2026-06-17) in the program's Chinese short format, its "/" made "-".
    QCOMPARE(QFileInfo(prompt->proposedPaths.first()).fileName(),
             QString("支出数据导出_2026-6-17_WJ1.xlsx"));
    QCOMPARE(prompt->texts().last(), QString("保存成功！是否打开Excel页面？"));
    // Amounts are numbers that add up, days and moments are dates, numbers of entries text.
    const WorkbookSheet sheet = WorkbookSheet::read(dir.filePath("list.xlsx"));
    double sum = 0;
    // Column E from row 2 down holds the amounts: 5 + 25 + 88 = 118.
    for (const QString &ref : sheet.column("E", 2)) {
        QCOMPARE(sheet.cells.value(ref).kind, WorkbookSheet::Cell::Kind::Number);
        QCOMPARE(sheet.numberFormat(ref), QString("#,##0.00"));
        sum += sheet.cells.value(ref).number;
    }
    QCOMPARE(sheet.column("E", 2).size(), 3);
    QCOMPARE(sum, 118.0);
    QCOMPARE(sheet.numberFormat("C2"), QString("yyyy-mm-dd"));
    // Dates are stored as spreadsheet day serials counted from the spreadsheet epoch shown here.
    QCOMPARE(sheet.cells.value("C2").number, double(QDate(1899, 12, 30).daysTo(today)));
    QCOMPARE(sheet.numberFormat("B2"), QString("yyyy-mm-dd hh:mm:ss"));
    QCOMPARE(sheet.text("A2"), QString("ZC3"));
    // The progress bar is hidden again once the export ends.
    QVERIFY(!window->findChild<QProgressBar *>()->isVisible());
}

void ListWindowTests::splitterToggle()
{
    QSplitter splitter(Qt::Vertical);
    auto *panel = new QWidget;
    splitter.addWidget(panel);
    splitter.addWidget(new QWidget);
    splitter.resize(400, 400);
    splitter.show();
    // The first pane starts at 85 of 400 pixels.
    splitter.setSizes({85, 315});
    bool collapsed = false;
    // splitterControler returns the new collapsed state. Feeding it back into the next call makes
    // the second call expand the pane to the given 85.
    collapsed = ViewOperations::splitterControler(panel, collapsed, 10, &splitter);
    QVERIFY(collapsed);
    QCOMPARE(splitter.toolTip(), QString("点击展开"));
    QCOMPARE(splitter.sizes().first(), 10);
    collapsed = ViewOperations::splitterControler(panel, collapsed, 85, &splitter);
    QVERIFY(!collapsed);
    QCOMPARE(splitter.toolTip(), QString("点击收拢"));
    QCOMPARE(splitter.sizes().first(), 85);
}

void ListWindowTests::textNavigationScrollsElevenLines()
{
    for (int i = 1; i <= 20; ++i)
        addEntry(*home, {EntryKind::Payout, QString("ZC%1").arg(i), today, now.addSecs(-i)});
    auto window = openWindow(*home, EntryKind::Payout);
    // The small height makes the report taller than its view, so there is room to scroll.
    window->resize(600, 200);
    window->findChild<QAction *>("N2")->trigger();
    QScrollBar *bar = window->view()->memo()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    QTest::mouseClick(button(window.get(), "next_btn"), Qt::LeftButton);
    // In the text view, next and prior scroll by 11 lines, while last and first jump to the ends
    // of the scroll bar.
    QCOMPARE(bar->value(), 11);
    QTest::mouseClick(button(window.get(), "last_btn"), Qt::LeftButton);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::mouseClick(button(window.get(), "prior_btn"), Qt::LeftButton);
    QCOMPARE(bar->value(), bar->maximum() - 11);
    QTest::mouseClick(button(window.get(), "first_btn"), Qt::LeftButton);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(window->view()->grid()->currentIndex().row(), 0); // the grid did not move
}

FINANCE_TEST_OBJECT(ListWindowTests)


void ListWindowTests::commandKeys_data()
{
    // Each row gives a key and its modifiers, whether focus is in the list's grid or in another
    // window, and the expected outcome: an opened dialog's name, the first prompt text, or the row
    // count.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("focusInside");
    QTest::addColumn<QString>("outcome");
    const QString edit = "opened Tpayout_edit_frm";
    QTest::newRow("Ctrl+N adds") << int(Qt::Key_N) << int(Qt::ControlModifier) << true
                                 << "opened Tpayout_add_frm";
    QTest::newRow("Return edits") << int(Qt::Key_Return) << 0 << true << edit;
    QTest::newRow("keypad Enter edits") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << edit;
    QTest::newRow("F2 edits") << int(Qt::Key_F2) << 0 << true << edit;
    // No answer is queued, and the closing check shows that the question is answered No.
    QTest::newRow("Del deletes") << int(Qt::Key_Delete) << 0 << true
                                 << "你确认要永久删除这条帐务记录吗？";
    // The refresh shows ZC4, which is written behind the window's back in commandKeys, so the list
    // grows from 3 rows to 4.
    QTest::newRow("F5 refreshes") << int(Qt::Key_F5) << 0 << true << "rows 4";
    QTest::newRow("Ctrl+E exports") << int(Qt::Key_E) << int(Qt::ControlModifier) << true
                                    << "是否把当前信息转换为Excel表格？";
    // The keys belong to the list: typed into another window they do nothing to it.
    QTest::newRow("F5 elsewhere") << int(Qt::Key_F5) << 0 << false << "rows 3";
    QTest::newRow("Ctrl+N elsewhere") << int(Qt::Key_N) << int(Qt::ControlModifier) << false << "rows 3";
    QTest::newRow("Del elsewhere") << int(Qt::Key_Delete) << 0 << false << "rows 3";
}

void ListWindowTests::commandKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, focusInside);
    QFETCH(QString, outcome);
    addThreeExpenses(*home);
    auto window = openWindow(*home, EntryKind::Payout);
    // This line edit is its own top-level window and gets focus for the rows typed elsewhere.
    QLineEdit elsewhere;
    QWidget *target = window->view()->grid();
    if (!focusInside) {
        elsewhere.show();
        target = &elsewhere;
    }
    // Activation and focus arrive through the window system. The test waits for the window and
    // retries the focus check until it holds.
    QApplication::setActiveWindow(target->window());
    QVERIFY(QTest::qWaitForWindowActive(target->window()));
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // Written behind the window's back: only a refresh shows it.
    addEntry(*home, {EntryKind::Payout, "ZC4", today, now, "ZC_0101", 7});

    QString happened;
    // A modal dialog's exec blocks keyClick. This zero timer fires inside the dialog's event loop,
    // records its object name and rejects it, so keyClick can return.
    QTimer::singleShot(0, [&happened] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            happened = "opened " + dialog->objectName();
            dialog->reject();
        }
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
    // The outcomes are checked in order: first a dialog, then the first prompt text, and finally
    // the row count when nothing else happened.
    if (happened.isEmpty() && !prompt->texts().isEmpty())
        happened = prompt->texts().first();
    if (happened.isEmpty())
        happened = QString("rows %1").arg(window->view()->model().rowCount());
    QCOMPARE(happened, outcome);
    // All four rows remain, including ZC4, in every case.
    QCOMPARE(count(*home, "t_payout"), 4); // nothing was deleted: the question was answered No
}

void ListWindowTests::commandKeysAreShownInTheToolTips()
{
    auto window = openWindow(*home, EntryKind::Payout);
    const QList<QPair<const char *, QString>> hints = {
        {"new_btn", "新增 (Ctrl+N)"}, {"edit_btn", "修改 (Enter, F2)"}, {"delete_btn", "删除 (Del)"},
        {"refresh_btn", "刷新 (F5)"},  {"exp_btn", "数据导出 (Ctrl+E)"}};
    // Each button's tooltip names its command together with its keys.
    for (const auto &[name, hint] : hints)
        QCOMPARE(button(window.get(), name)->toolTip(), hint);
    // The menu of "新增" shows its key beside the entry.
    QCOMPARE(window->findChild<QAction *>("N3")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

#include "listwindowtests.moc"
