/*
 * Drives the ledger's add and edit dialogs for expenses and incomes the way a user would, finding
 * widgets by object name, and checks what they show, what they ask and what they write to the test
 * database. Before each test function, init builds a fresh TestHome, a ScriptedPrompt that records
 * every message and answers questions from a queue, and a ReminderStops whose count the tests
 * read, then adds three family members; cleanup drops them in reverse order. A test seeds rows
 * with SQL or fixture helpers, opens a dialog through openAdd or openEdit, clicks or types, and
 * reads the outcome from scalar queries, the prompt's texts and the count. Each answer must be
 * queued before the click that asks the question, and answers are used in the order the questions
 * come.
 */
#include "ledgerfixture.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/ui/childwindow.h"
#include "data/ui/shell.h"
#include "ledger/entrylistmodel.h"
#include "ledger/ui/entryadddialog.h"
#include "ledger/ui/entryeditdialog.h"
#include "ledger/ui/entrylistview.h"
#include "ledger/ui/payout_frm.h"
#include "masterdata/itemstore.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <memory>

using namespace LedgerFixture;

using namespace WidgetSteps;

namespace {

const QDate today = TestHome::defaultNow().date(); // 2026-06-17
// The fixed clock the dialogs read. Tests below expect any timestamp written during a save to read
// 2026-06-17 10:30:00.
const QDateTime now = TestHome::defaultNow();
// Message texts compared in full: the amount is not a valid number, the amount must be greater
// than 0, the amount may not exceed 9,999,999,999.99, and the data entry failed.
const QString notANumber = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
const QString notPositive = QStringLiteral("金额必须大于0，请输入一个正确的值");
const QString tooLarge = QStringLiteral("金额不能大于9,999,999,999.99，请输入一个正确的值");
const QString writeFailed = QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！");

// Stands in as the main window: it records which windows the dialogs ask for and hands back only
// those a test placed in open.
class RecordingShell final : public Shell
{
public:
    // Installs itself on construction and removes itself on destruction, so a test that scopes one
    // in a block runs the rest with no shell installed.
    RecordingShell() { install(this); }
    ~RecordingShell() override { install(nullptr); }
    // Records each requested kind, then returns the window placed in open for it, or nullptr when
    // none was placed, because QHash::value returns a default-constructed pointer.
    ChildWindow *openWindow(WindowKind kind) override
    {
        opened << kind;
        return open.value(kind);
    }
    // Unlike openWindow, a lookup here is not recorded in opened.
    ChildWindow *existingWindow(WindowKind kind) const override { return open.value(kind); }
    void closeAllWindows() override {}
    QHash<WindowKind, ChildWindow *> open; // windows the main window already shows
    // Every kind openWindow was asked for, in call order, with duplicates kept.
    QList<WindowKind> opened;
};

// Widgets are found by their object names, which are the same in both kinds and both dialogs.
QLineEdit *amount(QWidget *d) { return child<QLineEdit>(d, "amt_edt"); }
QPlainTextEdit *remark(QWidget *d) { return child<QPlainTextEdit>(d, "remark_mem"); }
QComboBox *bigList(QWidget *d) { return child<QComboBox>(d, "big_item_cmb"); }
QComboBox *smallList(QWidget *d) { return child<QComboBox>(d, "item_cmb"); }
QComboBox *memberList(QWidget *d) { return child<QComboBox>(d, "user_cmb"); }
// Takes the first QDateEdit found, because its object name differs by kind (payout_dtp or
// income_dtp).
QDateEdit *datePicker(QWidget *d) { return d->findChild<QDateEdit *>(); }

// Texts of every entry in list order, so tests can check either order or membership.
QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

// QTest calls init before and cleanup after each test function, and calls each _data slot before
// its test to supply the rows.
class DialogTests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entryDialogStartsAfresh_data();
    void entryDialogStartsAfresh();
    void amountTexts_data();
    void amountTexts();
    void dayQuestions_data();
    void dayQuestions();
    void categoryLimit_data();
    void categoryLimit();
    void bigCategoryWithoutSmallOnes();
    void sameNamesInTheCategoryTree();
    void usageHitsOfASave_data();
    void usageHitsOfASave();
    void saveAndContinueStartsAfresh();
    void failedSaveKeepsWhatWasTyped();
    void remarkKeepsQuotesAndItsLimit();
    void closingAsksOnlyOnExit();
    void expenseByKeysAlone();
    void settingsButtonsOpenTheirWindows_data();
    void settingsButtonsOpenTheirWindows();
    void categorySettingsRefillAnOpenCategoryWindow();
    void emptyMemberList();
    void dayResetByClick_data();
    void dayResetByClick();

    void editDialogShowsTheRow();
    void editAsksBeforeSaving();
    void editFocusAfterNonPositiveAmount_data();
    void editFocusAfterNonPositiveAmount();
    void editOfVanishedEntryStaysOpen();

private:
    std::unique_ptr<EntryAddDialog> openAdd(EntryKind kind);
    std::unique_ptr<EntryEditDialog> openEdit(EntryKind kind, const EntryRow &row);
    EntryRow rowOf(EntryKind kind, const QString &number);

    // Built anew for each test function in init, so no row, queued answer or count carries over
    // between tests.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<ScriptedPrompt> prompt;
    std::unique_ptr<ReminderStops> stops;
};

void DialogTests::init()
{
    home = std::make_unique<TestHome>();
    prompt = std::make_unique<ScriptedPrompt>();
    stops = std::make_unique<ReminderStops>(home->context());
    // CY3 is added with 0 as a fourth argument. The tests expect it to be left out of the add
    // dialog's member list but listed in the edit dialog.
    addMember(*home, "CY1", "爸爸");
    addMember(*home, "CY2", "妈妈");
    addMember(*home, "CY3", "旧成员", 0);
}

void DialogTests::cleanup()
{
    // Reset in reverse order of creation: stops was built from home's context and must not outlive
    // it.
    stops.reset();
    prompt.reset();
    home.reset();
}

std::unique_ptr<EntryAddDialog> DialogTests::openAdd(EntryKind kind)
{
    // No parent, so the unique_ptr alone owns the dialog. Showing it lets the visibility, focus
    // and key checks act on a real window.
    auto dialog = EntryAddDialog::create(home->context(), kind, nullptr);
    dialog->show();
    return dialog;
}

std::unique_ptr<EntryEditDialog> DialogTests::openEdit(EntryKind kind, const EntryRow &row)
{
    auto dialog = EntryEditDialog::create(home->context(), kind, row,
                                          EntryEditDialog::Source::LedgerList, nullptr);
    dialog->show();
    return dialog;
}

EntryRow DialogTests::rowOf(EntryKind kind, const QString &number)
{
    // Loads the list model with the statement the catalogue keeps for the kind, then finds the row
    // by entry number. A failed refresh or an unknown number gives a default EntryRow.
    EntryListModel model(home->context(), kind);
    model.setStatement(home->context().catalogue().getSqlStr(EntryKinds::displayKey(kind)));
    if (!model.refresh())
        return EntryRow();
    const int row = model.rowOfNumber(number);
    return row < 0 ? EntryRow() : model.entry(row);
}

void DialogTests::entryDialogStartsAfresh_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("dateName");
    QTest::addColumn<QStringList>("settingsButtons");
    // The expense and income dialogs differ in caption, in the name of the date widget and in the
    // names of their three settings buttons.
    QTest::newRow("expense") << EntryKind::Payout << "支出入账" << "payout_dtp"
                             << QStringList{"parent_item_btn", "item_btn", "SpeedButton1"};
    QTest::newRow("income") << EntryKind::Income << "收入入帐" << "income_dtp"
                            << QStringList{"SpeedButton1", "SpeedButton2", "SpeedButton3"};
}

void DialogTests::entryDialogStartsAfresh()
{
    QFETCH(EntryKind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, dateName);
    QFETCH(QStringList, settingsButtons);
    // Picked three times this month in this dialog: ranked first.
    const QString type = EntryKinds::typeCode(kind);
    const QString module = EntryKinds::entryDialogCode(kind);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(home->exec("insert into t_item_hit (module_cd,item_cd,account_cd,hit_date)"
                           " values (?,?,'我的家庭','2026-06-10 08:00:00')",
                           {module, type + "_02"}));
        QVERIFY(home->exec("insert into t_item_hit (module_cd,item_cd,account_cd,hit_date)"
                           " values (?,'CY2','我的家庭','2026-06-10 08:00:00')", {module}));
    }
    auto dialog = openAdd(kind);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(datePicker(dialog.get())->objectName(), dateName);
    QCOMPARE(datePicker(dialog.get())->date(), today);
    for (const QString &name : settingsButtons)
        QCOMPARE(dialog->findChild<QToolButton *>(name)->text(), QString("设置"));

    // The preselected big category is the one hit three times. Its small list must hold exactly
    // its children, compared as sets because order is not checked.
    const QString big = home->scalar("select item_name from t_sys_item where item_cd = ?",
                                      {type + "_02"}).toString();
    QCOMPARE(bigList(dialog.get())->currentText(), big);
    const QStringList smallNames = [&] {
        QStringList names;
        QSqlQuery query(home->context().database().connection());
        query.prepare("select item_name from t_sys_item where parent_item_cd = ?");
        query.addBindValue(type + "_02");
        query.exec();
        while (query.next())
            names << query.value(0).toString();
        return names;
    }();
    const QStringList shownSmall = items(smallList(dialog.get()));
    QCOMPARE(QSet<QString>(shownSmall.begin(), shownSmall.end()),
             QSet<QString>(smallNames.begin(), smallNames.end()));
    // CY2 was hit three times, so its name 妈妈 is preselected, while the disabled CY3 is absent.
    QCOMPARE(memberList(dialog.get())->currentText(), QString("妈妈"));
    QVERIFY(!items(memberList(dialog.get())).contains("旧成员"));
    QCOMPARE(amount(dialog.get())->text(), QString("0"));
    QVERIFY(remark(dialog.get())->toPlainText().isEmpty());
    // The session flags an open entry dialog while the dialog is shown and clears the flag on
    // close.
    QVERIFY(home->context().session().dialogOpen());

    // Another big category brings its own small ones.
    bigList(dialog.get())->setCurrentIndex(bigList(dialog.get())->findText(
        home->scalar("select item_name from t_sys_item where item_cd = ?", {type + "_01"}).toString()));
    // Changing the big category refills the small list and selects its first entry.
    QCOMPARE(smallList(dialog.get())->currentIndex(), 0);
    QVERIFY(items(smallList(dialog.get())).contains(
        home->scalar("select item_name from t_sys_item where item_cd = ?", {type + "_0101"}).toString()));
    dialog->close();
    QVERIFY(!home->context().session().dialogOpen());
}

void DialogTests::amountTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("stored");
    // Rows run from unparseable texts, to parsed but refused values, to accepted ones; stored is
    // read only for rows with no message. 1e400 overflows a double and counts as not a number, and
    // 12,5 fails because only a dot marks decimals.
    QTest::newRow("empty") << "" << notANumber << 0.0;
    QTest::newRow("letters") << "abc" << notANumber << 0.0;
    QTest::newRow("too large") << "1e400" << notANumber << 0.0;
    QTest::newRow("decimal comma") << "12,5" << notANumber << 0.0;
    QTest::newRow("zero") << "0" << notPositive << 0.0;
    QTest::newRow("negative zero") << "-0" << notPositive << 0.0;
    QTest::newRow("negative") << "-3" << notPositive << 0.0;
    // 0.001 is below one fen and is refused as not positive.
    QTest::newRow("below a fen") << "0.001" << notPositive << 0.0;
    // 1e20 does parse, and is refused as too large rather than as not a number.
    QTest::newRow("above the largest amount") << "1e20" << tooLarge << 0.0;
    QTest::newRow("just above the largest amount") << "10000000000" << tooLarge << 0.0;
    // 9999999999.99 is the largest accepted amount; one fen more gives the refused 10000000000 of
    // the previous row.
    QTest::newRow("largest amount") << "9999999999.99" << "" << 9999999999.99;
    QTest::newRow("whole") << "12" << "" << 12.0;
    QTest::newRow("decimal") << "12.5" << "" << 12.5;
    // Blanks around the number are trimmed before it is read.
    QTest::newRow("blanks around") << " 12 " << "" << 12.0;
}

void DialogTests::amountTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(double, stored);
    auto dialog = openAdd(EntryKind::Payout);
    // Focus is placed elsewhere first, so the later check proves the dialog moved it back to the
    // amount.
    remark(dialog.get())->setFocus();
    amount(dialog.get())->setText(text);
    click(dialog.get(), "save_btn");
    // A valid amount: no message, the dialog closes, the row holds the parsed value, and stops
    // counts one.
    if (message.isEmpty()) {
        QVERIFY(prompt->texts().isEmpty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(home->scalar("select payout_amt from t_payout").toDouble(), stored);
        QCOMPARE(stops->count, 1);
        return;
    }
    // A refused amount shows exactly one message titled 系统提示 and leaves the typed text, the table
    // and the usage hits untouched.
    QCOMPARE(prompt->messages, (QList<ScriptedPrompt::Message>{{"系统提示", message}}));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), amount(dialog.get()));
    QCOMPARE(amount(dialog.get())->text(), text);
    QCOMPARE(count(*home, "t_payout"), 0);
    QCOMPARE(count(*home, "t_item_hit"), 0);
}

void DialogTests::dayQuestions_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("question");
    // The add dialog questions days after today or more than 7 days back. The edit dialog
    // questions days after today or more than 15 days back. The rows sit on each side of those
    // bounds: for example, -7 passes but -8 asks.
    const QString future = "您输入的时间大于当前系统时间，你确认输入正确吗？";
    const QString week = "您输入的时间比当前系统时间少7天，你确认输入正确吗？";
    const QString fortnight = "您输入的时间比当前系统时间少15天，你确认输入正确吗？";
    QTest::newRow("entry, today") << false << 0 << "";
    QTest::newRow("entry, tomorrow") << false << 1 << future;
    QTest::newRow("entry, 7 days ago") << false << -7 << "";
    QTest::newRow("entry, 8 days ago") << false << -8 << week;
    QTest::newRow("edit, tomorrow") << true << 1 << future;
    QTest::newRow("edit, 15 days ago") << true << -15 << "";
    QTest::newRow("edit, 16 days ago") << true << -16 << fortnight;
}

void DialogTests::dayQuestions()
{
    QFETCH(bool, edit);
    QFETCH(int, offset);
    QFETCH(QString, question);
    // An existing expense of 10 gives the edit dialog a row. New or updated rows use 20 so that
    // queries can tell them apart from it.
    addEntry(*home, {EntryKind::Payout, "ZC1", today, now, "ZC_0101", 10});
    setCounter(*home, "ZC", 1);
    std::unique_ptr<EntryDialog> dialog;
    if (edit)
        dialog = openEdit(EntryKind::Payout, rowOf(EntryKind::Payout, "ZC1"));
    else
        dialog = openAdd(EntryKind::Payout);
    // The add and edit dialogs save through differently named buttons.
    const char *confirm = edit ? "update_btn" : "save_btn";
    datePicker(dialog.get())->setDate(today.addDays(offset));
    amount(dialog.get())->setText("20");
    const QString saveQuestion = "您确认要保存这次的修改吗?";

    if (question.isEmpty()) {
        // The edit dialog asks saveQuestion before every save, so it needs one yes queued even
        // when the day raises no question.
        if (edit)
            prompt->answers.enqueue(true);
        click(dialog.get(), confirm);
        QCOMPARE(prompt->texts(), edit ? QStringList{saveQuestion} : QStringList());
        // The stored date must be the picked day, in ISO form.
        QCOMPARE(home->scalar("select payout_date from t_payout where payout_amt = 20").toString(),
                 today.addDays(offset).toString(Qt::ISODate));
        return;
    }
    // No: nothing is written, the dialog stays; a future day takes the focus.
    remark(dialog.get())->setFocus();
    prompt->answers.enqueue(false);
    click(dialog.get(), confirm);
    QCOMPARE(prompt->texts(), QStringList{question});
    QVERIFY(dialog->isVisible());
    QCOMPARE(home->scalar("select count(*) from t_payout where payout_amt = 20").toInt(), 0);
    if (offset > 0)
        QCOMPARE(dialog->focusWidget(), datePicker(dialog.get()));
    // Yes goes on to the other checks and saves.
    prompt->clear();
    // Answers are used in the order of asking: the day question first, then, for edits, the save
    // question.
    prompt->answers.enqueue(true);
    if (edit)
        prompt->answers.enqueue(true);
    click(dialog.get(), confirm);
    QCOMPARE(prompt->texts(), (edit ? QStringList{question, saveQuestion} : QStringList{question}));
    QCOMPARE(home->scalar("select count(*) from t_payout where payout_amt = 20").toInt(), 1);
}

void DialogTests::categoryLimit_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asks");
    // A limit of 0 means no limit. An amount at the limit passes; one fen over asks.
    QTest::newRow("at the limit") << 100.0 << "100" << false;
    QTest::newRow("over the limit") << 100.0 << "100.01" << true;
    QTest::newRow("no limit") << 0.0 << "1000000" << false;
}

void DialogTests::categoryLimit()
{
    QFETCH(double, limit);
    QFETCH(QString, typed);
    QFETCH(bool, asks);
    auto dialog = openAdd(EntryKind::Income);
    // The limit is set on whatever small category the income dialog preselected, found by its
    // shown name.
    const QString code = home->scalar("select item_cd from t_sys_item where item_name = ?",
                                      {smallList(dialog.get())->currentText()}).toString();
    QVERIFY(home->exec("update t_sys_item set max_value = ? where item_cd = ?", {limit, code}));
    amount(dialog.get())->setText(typed);
    // No is queued in every row. When no question comes, the answer stays unused and the again
    // button saves.
    prompt->answers.enqueue(false);
    click(dialog.get(), "again_btn");
    if (!asks) {
        QVERIFY(prompt->texts().isEmpty());
        QCOMPARE(count(*home, "t_income"), 1);
        return;
    }
    // The question shows the typed amount and the limit with two decimals, 100.01 against 100.00.
    // No saves nothing and returns focus to the amount.
    QCOMPARE(prompt->texts(),
             QStringList{"您录入的金额100.01比设置的最大值100.00要高，您确定输入的金额是正确的吗？"});
    QCOMPARE(count(*home, "t_income"), 0);
    QCOMPARE(dialog->focusWidget(), amount(dialog.get()));
}

void DialogTests::bigCategoryWithoutSmallOnes()
{
    auto dialog = openAdd(EntryKind::Payout);
    // 其他支出 has no small categories, so the small list is empty and carries a hint tooltip.
    bigList(dialog.get())->setCurrentIndex(bigList(dialog.get())->findText("其他支出"));
    QCOMPARE(smallList(dialog.get())->count(), 0);
    QCOMPARE(smallList(dialog.get())->toolTip(),
             QString("所选的科目大类下面没有任何数据,请先进行有效设置!"));
    amount(dialog.get())->setText("8");
    click(dialog.get(), "save_btn");
    QVERIFY(prompt->texts().isEmpty());
    // With no small category, the entry is saved under the big category's own code.
    QCOMPARE(home->scalar("select payout_item_cd from t_payout").toString(), QString("ZC_09"));
}

void DialogTests::sameNamesInTheCategoryTree()
{
    // "其他" under 餐饮 and under 交通, and a small category named like the big one 交通.
    ItemStore store(home->context());
    QString foodOther, travelOther, foodTravel;
    // setItem writes each new item's code into the out argument. The 5 here is the limit that only
    // 餐饮's 其他 gets.
    QCOMPARE(store.setItem("0", "", "其他", "ZC_01", "ZC", 5, 0, "", 1, &foodOther), true);
    QCOMPARE(store.setItem("0", "", "其他", "ZC_02", "ZC", 0, 0, "", 1, &travelOther), true);
    QCOMPARE(store.setItem("0", "", "交通", "ZC_01", "ZC", 0, 0, "", 1, &foodTravel), true);

    auto dialog = openAdd(EntryKind::Payout);
    // Picking 交通 must fill the small list from the big category of that name, shown by 公交地铁, and
    // not from the small 交通 under 餐饮.
    bigList(dialog.get())->setCurrentIndex(bigList(dialog.get())->findText("交通"));
    QVERIFY(items(smallList(dialog.get())).contains("公交地铁"));
    smallList(dialog.get())->setCurrentIndex(smallList(dialog.get())->findText("其他"));
    // 8 is above the limit of 餐饮's 其他 only: no question for 交通's.
    amount(dialog.get())->setText("8");
    click(dialog.get(), "save_btn");
    QVERIFY(prompt->texts().isEmpty());
    // The saved code and the usage hit must belong to travelOther. A lookup by name alone could
    // have picked foodOther.
    QCOMPARE(home->scalar("select payout_item_cd from t_payout").toString(), travelOther);
    QCOMPARE(home->scalar("select count(*) from t_item_hit where item_cd = ?", {travelOther}).toInt(), 1);
    QCOMPARE(home->scalar("select count(*) from t_item_hit where item_cd = ?", {foodOther}).toInt(), 0);

    // The edit dialog checks the limit of the entry's own category.
    auto edit = openEdit(EntryKind::Payout, rowOf(EntryKind::Payout, home->scalar(
                                                      "select payout_no from t_payout").toString()));
    amount(edit.get())->setText("9");
    // One yes for the edit dialog's save question.
    prompt->answers.enqueue(true);
    click(edit.get(), "update_btn");
    // travelOther has no limit, so 9 raises no limit question even though it is above foodOther's
    // limit of 5.
    QVERIFY(!prompt->texts().join('|').contains("比设置的最大值"));
}

void DialogTests::usageHitsOfASave_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QStringList>("hits");
    // Each expected hit is the module code and item code joined by '|', in insert order. An income
    // save records the chosen small category both before and after the member.
    QTest::newRow("expense") << EntryKind::Payout << QStringList{"4|CY1", "4|ZC_0101", "4|ZC_01"};
    QTest::newRow("income: the chosen category twice")
        << EntryKind::Income << QStringList{"3|SR_0101", "3|CY1", "3|SR_0101", "3|SR_01"};
}

void DialogTests::usageHitsOfASave()
{
    QFETCH(EntryKind, kind);
    QFETCH(QStringList, hits);
    auto dialog = openAdd(kind);
    const QString type = EntryKinds::typeCode(kind);
    bigList(dialog.get())->setCurrentText(
        home->scalar("select item_name from t_sys_item where item_cd = ?", {type + "_01"}).toString());
    smallList(dialog.get())->setCurrentText(
        home->scalar("select item_name from t_sys_item where item_cd = ?", {type + "_0101"}).toString());
    memberList(dialog.get())->setCurrentText("爸爸");
    amount(dialog.get())->setText("30");
    click(dialog.get(), "save_btn");
    QSqlQuery query(home->context().database().connection());
    // rowid order follows insert order here, so the comparison checks the order in which a save
    // writes its hits.
    QVERIFY(query.exec("select module_cd||'|'||item_cd, account_cd, hit_date from t_item_hit order by rowid"));
    QStringList recorded;
    while (query.next()) {
        recorded << query.value(0).toString();
        QCOMPARE(query.value(1).toString(), QString("我的家庭"));
        // Every hit carries the account 我的家庭 and the save's timestamp.
        QCOMPARE(query.value(2).toString(), QString("2026-06-17 10:30:00"));
    }
    QCOMPARE(recorded, hits);
    // The kind's prefix names both the table and its columns, so one query serves both kinds.
    const QString p = EntryKinds::prefix(kind);
    QCOMPARE(home->scalar(QString("select %1_item_cd||'|'||%1_obj_cd from t_%1").arg(p)).toString(),
             type + "_0101|CY1");
}

void DialogTests::saveAndContinueStartsAfresh()
{
    // An open expense list shows that each save refreshes it while the dialog stays up.
    Tpayout_frm list(home->context());
    list.show();
    list.init();
    auto dialog = openAdd(EntryKind::Payout);
    amount(dialog.get())->setText("15.5");
    remark(dialog.get())->setPlainText("早饭");
    datePicker(dialog.get())->setDate(today.addDays(-1));
    // Save and continue writes the entry, keeps the dialog open, and resets the amount, remark and
    // date to their starting values.
    click(dialog.get(), "again_btn");
    QVERIFY(dialog->isVisible());
    QCOMPARE(amount(dialog.get())->text(), QString("0"));
    QVERIFY(remark(dialog.get())->toPlainText().isEmpty());
    QCOMPARE(datePicker(dialog.get())->date(), today);
    QCOMPARE(list.view()->model().rowCount(), 1);
    QCOMPARE(list.view()->model().entry(0).remark, QString("早饭"));

    amount(dialog.get())->setText("3");
    click(dialog.get(), "save_btn");
    QVERIFY(!dialog->isVisible());
    // Plain save accepts and closes the dialog. Each of the two saves adds one list row and one
    // count in stops.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(list.view()->model().rowCount(), 2);
    QCOMPARE(stops->count, 2);
}

void DialogTests::failedSaveKeepsWhatWasTyped()
{
    // Inserts into t_income are made to fail, so the save reports writeFailed.
    failInserts(*home, "t_income");
    auto dialog = openAdd(EntryKind::Income);
    amount(dialog.get())->setText("12.5");
    remark(dialog.get())->setPlainText("稿费");
    click(dialog.get(), "save_btn");
    QCOMPARE(prompt->texts(), QStringList{writeFailed});
    QVERIFY(dialog->isVisible());
    QCOMPARE(amount(dialog.get())->text(), QString("12.5"));
    QCOMPARE(remark(dialog.get())->toPlainText(), QString("稿费"));
    // A failed save records no usage hits and counts no stop, and the typed values stay for
    // another try.
    QCOMPARE(count(*home, "t_item_hit"), 0);
    QCOMPARE(stops->count, 0);
}

void DialogTests::remarkKeepsQuotesAndItsLimit()
{
    auto dialog = openAdd(EntryKind::Payout);
    amount(dialog.get())->setText("1");
    // Quotes, semicolons and a comment marker must come back exactly as typed.
    remark(dialog.get())->setPlainText("Tom's 'best' 面馆; drop table t_payout;--");
    click(dialog.get(), "again_btn");
    QCOMPARE(home->scalar("select payout_remark from t_payout").toString(),
             QString("Tom's 'best' 面馆; drop table t_payout;--"));

    // A paste into the middle of a long remark is cut where it goes in; the rest stays.
    QPlainTextEdit *memo = remark(dialog.get());
    // Worked example of the 200-character cap. The again button cleared the remark, so 10 CJK
    // characters plus 180 letters make 190, each counting one. Of the 16 pasted characters only 10
    // fit, so the text reaches 200 and the cursor ends right after 0123456789, at 20.
    const QString head = QString(10, QChar(0x4E2D));
    const QString tail = QString(180, 'a');
    memo->insertPlainText(head + tail);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(int(head.size()));
    memo->setTextCursor(cursor);
    memo->insertPlainText("0123456789abcdef");
    QCOMPARE(memo->toPlainText(), head + "0123456789" + tail);
    QCOMPARE(memo->textCursor().position(), int(head.size()) + 10);
    // Once full, a typed character is refused.
    QTest::keyClick(memo, Qt::Key_Z);
    QCOMPARE(memo->toPlainText().size(), 200);
    amount(dialog.get())->setText("2");
    // The full 200-character remark is saved as it stands.
    click(dialog.get(), "save_btn");
    QCOMPARE(home->scalar("select payout_remark from t_payout where payout_amt = 2").toString(),
             head + "0123456789" + tail);
}

void DialogTests::closingAsksOnlyOnExit()
{
    auto dialog = openAdd(EntryKind::Payout);
    // Exit asks before closing: No keeps the dialog open, and yes closes it.
    prompt->answers.enqueue(false);
    click(dialog.get(), "exit_ctn");
    QCOMPARE(prompt->texts(), QStringList{"您确认要关闭当前窗口吗？"});
    QVERIFY(dialog->isVisible());
    prompt->answers.enqueue(true);
    click(dialog.get(), "exit_ctn");
    QVERIFY(!dialog->isVisible());

    auto edit = openAdd(EntryKind::Income);
    prompt->clear();
    // Escape closes without a question and writes nothing.
    QTest::keyClick(edit.get(), Qt::Key_Escape);
    QVERIFY(!edit->isVisible());
    QVERIFY(prompt->texts().isEmpty());
    QCOMPARE(count(*home, "t_income"), 0);

    // Reset throws away what was typed.
    auto again = openAdd(EntryKind::Payout);
    amount(again.get())->setText("99");
    click(again.get(), "reset_btn");
    QCOMPARE(amount(again.get())->text(), QString("0"));
}

void DialogTests::settingsButtonsOpenTheirWindows_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<WindowKind>("window");
    // On the expense dialog, the big and small buttons open the categories window and the third
    // button opens the members window. The income dialog's three buttons map the same way.
    QTest::newRow("expense big") << EntryKind::Payout << "parent_item_btn" << WindowKind::Categories;
    QTest::newRow("expense small") << EntryKind::Payout << "item_btn" << WindowKind::Categories;
    QTest::newRow("expense member") << EntryKind::Payout << "SpeedButton1" << WindowKind::FamilyMembers;
    QTest::newRow("income big") << EntryKind::Income << "SpeedButton1" << WindowKind::Categories;
    QTest::newRow("income small") << EntryKind::Income << "SpeedButton2" << WindowKind::Categories;
    QTest::newRow("income member") << EntryKind::Income << "SpeedButton3" << WindowKind::FamilyMembers;
}

void DialogTests::settingsButtonsOpenTheirWindows()
{
    QFETCH(EntryKind, kind);
    QFETCH(QString, button);
    QFETCH(WindowKind, window);
    {
        // The shell lives only in this block, and its destructor uninstalls it before the second
        // half runs.
        RecordingShell shell;
        auto dialog = openAdd(kind);
        // click takes the object name as a C string, hence the Latin-1 conversion.
        click(dialog.get(), button.toLatin1().constData());
        QVERIFY(!dialog->isVisible());
        // The button closes the dialog and asks the shell for exactly one window of its kind.
        QCOMPARE(shell.opened, QList<WindowKind>{window});
    }
    // Without a main window (a window run alone) the dialog just closes.
    auto dialog = openAdd(kind);
    click(dialog.get(), button.toLatin1().constData());
    QVERIFY(!dialog->isVisible());
}

void DialogTests::categorySettingsRefillAnOpenCategoryWindow()
{
    // Counts calls to init, so the test can see which open window was filled again.
    class CountingWindow final : public ChildWindow
    {
    public:
        using ChildWindow::ChildWindow;
        void init() override { ++fills; }
        int fills = 0;
    };
    CountingWindow categories(home->context());
    CountingWindow members(home->context());
    // Declared after the windows, so it is destroyed before them and never holds pointers to
    // windows already gone.
    RecordingShell shell;
    shell.open = {{WindowKind::Categories, &categories}, {WindowKind::FamilyMembers, &members}};
    // Each temporary dialog lives until the end of its statement. The shell already has both
    // windows in open, so openWindow returns them.
    click(openAdd(EntryKind::Payout).get(), "item_btn");
    click(openAdd(EntryKind::Payout).get(), "SpeedButton1");
    // The small category button calls init once on the open categories window; the members button
    // leaves the members window unfilled.
    QCOMPARE(categories.fills, 1);
    QCOMPARE(members.fills, 0);
}

void DialogTests::emptyMemberList()
{
    // With no family rows, the member list is empty in both dialogs.
    QVERIFY(home->exec("delete from t_sys_family"));
    const QString hint = "没有任何数据,请先进行有效设置!";
    auto expense = openAdd(EntryKind::Payout);
    QCOMPARE(memberList(expense.get())->count(), 0);
    QCOMPARE(memberList(expense.get())->toolTip(), hint);
    // The expense dialog keeps its empty member list enabled while the income dialog disables it;
    // both show the same hint.
    QVERIFY(memberList(expense.get())->isEnabled());
    auto income = openAdd(EntryKind::Income);
    QCOMPARE(memberList(income.get())->toolTip(), hint);
    QVERIFY(!memberList(income.get())->isEnabled());
    // An entry without a member is stored with an empty member code.
    amount(income.get())->setText("5");
    click(income.get(), "save_btn");
    // The brackets tell an empty code from NULL: in SQLite, NULL || text is NULL, which would not
    // read as [].
    QCOMPARE(home->scalar("select '[' || income_obj_cd || ']' from t_income").toString(), QString("[]"));
}

void DialogTests::dayResetByClick_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("doubleClick");
    // Only the expense edit dialog needs a double click; every other row resets on a single click.
    QTest::newRow("expense entry: click") << EntryKind::Payout << false << false;
    QTest::newRow("income entry: click") << EntryKind::Income << false << false;
    QTest::newRow("expense edit: double click") << EntryKind::Payout << true << true;
    QTest::newRow("income edit: click") << EntryKind::Income << true << false;
}

void DialogTests::dayResetByClick()
{
    QFETCH(EntryKind, kind);
    QFETCH(bool, edit);
    QFETCH(bool, doubleClick);
    // X1, dated three days back, gives the edit dialogs a row. The picker is set to the same day
    // so that a reset to today is visible.
    addEntry(*home, {kind, "X1", today.addDays(-3), now, EntryKinds::typeCode(kind) + "_0101"});
    std::unique_ptr<EntryDialog> dialog;
    if (edit)
        dialog = openEdit(kind, rowOf(kind, "X1"));
    else
        dialog = openAdd(kind);
    QDateEdit *picker = datePicker(dialog.get());
    picker->setDate(today.addDays(-3));
    // The click goes to the line edit inside the QDateEdit, where a user's click lands.
    QLineEdit *field = picker->findChild<QLineEdit *>();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(picker->date(), doubleClick ? today.addDays(-3) : today);
    if (doubleClick) {
        QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(picker->date(), today);
    }
}

void DialogTests::editDialogShowsTheRow()
{
    // ZC5 sits under ZC_0203, shown as 加油 under 交通. ZC6 uses a big category with no small ones and
    // a member code, CY9, that matches no member.
    addEntry(*home, {EntryKind::Payout, "ZC5", QDate(2026, 6, 9), now, "ZC_0203", 1234.5, "CY2", "加油"});
    addEntry(*home, {EntryKind::Payout, "ZC6", QDate(2026, 6, 9), now, "ZC_09", 3, "CY9", ""});
    auto dialog = openEdit(EntryKind::Payout, rowOf(EntryKind::Payout, "ZC5"));
    QCOMPARE(dialog->windowTitle(), QString("支出编辑"));
    QCOMPARE(datePicker(dialog.get())->date(), QDate(2026, 6, 9));
    QCOMPARE(bigList(dialog.get())->currentText(), QString("交通"));
    QCOMPARE(smallList(dialog.get())->currentText(), QString("加油"));
    // The edit dialog disables the category lists and has no settings buttons.
    QVERIFY(!bigList(dialog.get())->isEnabled());
    QVERIFY(!smallList(dialog.get())->isEnabled());
    // 1234.5 is shown without trailing zeros.
    QCOMPARE(amount(dialog.get())->text(), QString("1234.5"));
    // All members in the order they were made, disabled ones too.
    QCOMPARE(items(memberList(dialog.get())), (QStringList{"爸爸", "妈妈", "旧成员"}));
    QCOMPARE(memberList(dialog.get())->currentText(), QString("妈妈"));
    QCOMPARE(remark(dialog.get())->toPlainText(), QString("加油"));
    QVERIFY(!dialog->findChild<QToolButton *>("parent_item_btn"));

    // A big category without small ones, a member that is gone.
    auto other = EntryEditDialog::create(home->context(), EntryKind::Income,
                                         rowOf(EntryKind::Payout, "ZC6"),
                                         EntryEditDialog::Source::Query, nullptr);
    other->show();
    // Opened from the query source, the dialog takes another caption. The missing small category
    // and member leave both lists with no selection, at index -1.
    QCOMPARE(other->windowTitle(), QString("财务数据编辑"));
    QCOMPARE(bigList(other.get())->currentText(), QString("其他支出"));
    QCOMPARE(smallList(other.get())->currentIndex(), -1);
    QCOMPARE(memberList(other.get())->currentIndex(), -1);
}

void DialogTests::editAsksBeforeSaving()
{
    // Created eight days before now, so the test can see the save rewrite create_date to the
    // current time.
    addEntry(*home, {EntryKind::Payout, "ZC5", QDate(2026, 6, 9), now.addDays(-8), "ZC_0203", 300, "CY2", "加油"});
    Tpayout_frm list(home->context());
    list.show();
    list.init();
    auto dialog = openEdit(EntryKind::Payout, rowOf(EntryKind::Payout, "ZC5"));
    amount(dialog.get())->setText("280");
    memberList(dialog.get())->setCurrentText("爸爸");
    remark(dialog.get())->setPlainText("中石化");

    // No to the save question keeps the dialog open and leaves the stored amount at 300.
    prompt->answers.enqueue(false);
    click(dialog.get(), "update_btn");
    QVERIFY(dialog->isVisible());
    QCOMPARE(home->scalar("select payout_amt from t_payout").toDouble(), 300.0);

    // Cancel brings the row's values back.
    click(dialog.get(), "cancel_btn");
    QCOMPARE(amount(dialog.get())->text(), QString("300"));
    QCOMPARE(memberList(dialog.get())->currentText(), QString("妈妈"));

    amount(dialog.get())->setText("280");
    memberList(dialog.get())->setCurrentText("爸爸");
    // Yes saves the new amount and member, keeps the item code, sets create_date to now and
    // refreshes the open list. An edit counts no stop.
    prompt->answers.enqueue(true);
    click(dialog.get(), "update_btn");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(home->scalar("select payout_amt from t_payout").toDouble(), 280.0);
    QCOMPARE(home->scalar("select payout_obj_cd||'|'||payout_item_cd||'|'||create_date"
                          " from t_payout").toString(),
             QString("CY1|ZC_0203|2026-06-17 10:30:00"));
    QCOMPARE(list.view()->model().entry(0).amount, 280.0);
    QCOMPARE(stops->count, 0);
}

void DialogTests::editFocusAfterNonPositiveAmount_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<bool>("focusMoves");
    // After a zero amount, the expense edit dialog moves focus to the amount field, while the
    // income edit dialog leaves focus where it was.
    QTest::newRow("expense") << EntryKind::Payout << true;
    QTest::newRow("income") << EntryKind::Income << false;
}

void DialogTests::editFocusAfterNonPositiveAmount()
{
    QFETCH(EntryKind, kind);
    QFETCH(bool, focusMoves);
    addEntry(*home, {kind, "X1", today, now, EntryKinds::typeCode(kind) + "_0101", 10});
    auto dialog = openEdit(kind, rowOf(kind, "X1"));
    amount(dialog.get())->setText("0");
    remark(dialog.get())->setFocus();
    // QAbstractButton::click does not take focus, so the focus seen afterwards is what the dialog
    // itself chose.
    child<QPushButton>(dialog.get(), "update_btn")->click();
    QCOMPARE(prompt->texts(), QStringList{notPositive});
    QCOMPARE(dialog->focusWidget() == amount(dialog.get()), focusMoves);
}

void DialogTests::editOfVanishedEntryStaysOpen()
{
    addEntry(*home, {EntryKind::Income, "SR1", today, now, "SR_0101", 10});
    auto dialog = openEdit(EntryKind::Income, rowOf(EntryKind::Income, "SR1"));
    // The row is deleted after the dialog read it, so the update finds nothing to change.
    QVERIFY(home->exec("delete from t_income"));
    amount(dialog.get())->setText("11");
    prompt->answers.enqueue(true);
    click(dialog.get(), "update_btn");
    // The dialog asks to save, then reports writeFailed and keeps the typed amount for another
    // try.
    QCOMPARE(prompt->texts(), (QStringList{"您确认要保存这次的修改吗?", writeFailed}));
    QVERIFY(dialog->isVisible());
    QCOMPARE(amount(dialog.get())->text(), QString("11"));
}

FINANCE_TEST_OBJECT(DialogTests)


namespace {

// A key pressed where the focus is, as a user's hand would.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

QString focusName()
{
    // Empty when no widget has focus, so a comparison fails instead of dereferencing null.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

} // namespace

void DialogTests::expenseByKeysAlone()
{
    auto dialog = openAdd(EntryKind::Payout);
    // Keyboard events need an active window. The dialog opens with focus on the amount.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(focusName(), QString("amt_edt"));
    // Back to the first field, then forward through every field in the order they are shown.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    // Three steps back from the amount reach the date, so the tab order runs date, big, small,
    // amount.
    QCOMPARE(focusName(), QString("payout_dtp"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("big_item_cmb"));
    const int bigBefore = bigList(dialog.get())->currentIndex();
    press(Qt::Key_Down);
    QCOMPARE(bigList(dialog.get())->currentIndex(), bigBefore + 1);
    const QString big = bigList(dialog.get())->currentText();
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("item_cmb"));
    // Moving the big category refilled the small list at its first entry, so one Down here lands
    // on index 1.
    press(Qt::Key_Down);
    QCOMPARE(smallList(dialog.get())->currentIndex(), 1);
    const QString small = smallList(dialog.get())->currentText();
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("amt_edt"));
    QTest::keyClicks(QApplication::focusWidget(), "12.5"); // replaces the selected "0"
    // After the amount come the purse, the member and the remark, in that order.
    for (const char *next : {"purse_cmb", "user_cmb", "remark_mem"}) {
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QString(next));
    }
    QTest::keyClicks(QApplication::focusWidget(), "noodles");
    // Tab leaves the remark instead of typing a tab character, as the saved remark is exactly
    // noodles.
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("again_btn"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    // Enter saves from any field, the remark included, and closes the dialog.
    press(Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(prompt->texts().isEmpty());
    QSqlQuery saved(home->context().database().connection());
    // Joining each small category to its parent checks both names the keys chose. Exactly one row
    // is expected.
    QVERIFY(saved.exec("select p.item_name, i.item_name, a.payout_amt, a.payout_remark, a.payout_date"
                       " from t_payout a join t_sys_item i on a.payout_item_cd = i.item_cd"
                       " join t_sys_item p on i.parent_item_cd = p.item_cd"));
    QVERIFY(saved.next());
    QCOMPARE(saved.value(0).toString(), big);
    QCOMPARE(saved.value(1).toString(), small);
    QCOMPARE(saved.value(2).toDouble(), 12.5);
    QCOMPARE(saved.value(3).toString(), QString("noodles"));
    QCOMPARE(saved.value(4).toString(), today.toString(Qt::ISODate));
    QVERIFY(!saved.next());
}

#include "dialogtests.moc"
