/*
 * Exercises the task planning wizard (TaskWizard) page by page, and also checks
 * TaskSetup::summaryLines and the first page's labels on their own. runWizard hands a list of acts
 * to WizardRun::play, which gives each page the wizard shows to the next act in the list. The
 * returned WizardRun tells which page object names were visited, whether every act was played and
 * whether a task was saved. The shown page order is as follows. Tplan_1_frm comes first, then
 * Tplan_2_frm for category, amount, member and card, then Tplan_3_frm for name and cycle unit.
 * Next comes Tplan_4_frm, 5 or 6 for day, week or month, and last the Tplan_7_frm summary.
 * Outcomes are read from t_sys_autoer rows of type JH_01, from t_payout and from ScriptedPrompt.
 */
#include "common/pagescript.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "common/wizardrun.h"
#include "data/cycleunit.h"
#include "data/picklist.h"
#include "data/ui/guidepage.h"
#include "masterdata/familystore.h"
#include "masterdata/itemstore.h"
#include "schedule/tasksetup.h"
#include "schedule/ui/plan_1_frm.h"
#include "schedule/ui/taskwizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QFormLayout>
#include <QTest>

using namespace WidgetSteps;
using namespace WizardActs;

namespace {

// Every wizard page is expected to carry this window title.
const QString caption = QStringLiteral("任务计划向导");
const QString notANumber = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
const QString notPositive = QStringLiteral("金额必须大于0，请设置一个正确的值");
const QString taskExists =
    QStringLiteral("您已经为该科目计划了任务，是否确定要计划该科目的另一个任务？");
const QString quitQuestion = QStringLiteral("您确定要退出该向导吗？");
// A fixed today, so suggested names, default dates and the days a run writes can be compared
// exactly. Tests that need it pass it to TestHome with a morning time.
const QDate today(2024, 3, 5); // a Tuesday

// The lambda captures home by reference and is only called inside play, while home is still alive.
// The wizard's exec blocks there while the acts drive the pages.
WizardRun runWizard(TestHome &home, const QList<Act> &acts)
{
    return WizardRun::play(acts, [&] { return TaskWizard(home.context()).exec(); });
}

// A small category 房租 under 居住, as the household in the examples keeps it.
QString addRent(TestHome &home)
{
    QString code;
    // The small category is created under the big category found by bigCode, as an expense ("ZC")
    // item, and its new code is written into code.
    const bool added = *ItemStore(home.context())
                            .setItem("0", "", "房租", bigCode(home, "居住"), "ZC", 0, 0, "", 1, &code);
    // qFail records a failure but does not leave the calling test, which carries on with an empty
    // code.
    if (!added)
        QTest::qFail("房租 not added", __FILE__, __LINE__);
    return code;
}

QString addMember(TestHome &home, const QString &name)
{
    QString code;
    // Only the name varies; the other member fields are fixed. The new member code comes back
    // through code, and failure is reported with qFail as in addRent.
    if (!FamilyStore(home.context()).setFamily("0", "", name, "XB_01", "", QDate(1980, 1, 1), "", 1, &code))
        QTest::qFail("member not added", __FILE__, __LINE__);
    return code;
}

int taskCount(TestHome &home)
{
    // Only JH_01 rows are counted, so tasks of other types in a fresh home do not affect the
    // count.
    return home.scalar("select count(*) from t_sys_autoer where autoer_type_cd = 'JH_01'").toInt();
}

QString storedTask(TestHome &home, const QString &columns)
{
    // columns is pasted into the SQL as an expression, often a '|' concatenation. It suits tests
    // that store a single planned task.
    return home.scalar("select " + columns + " from t_sys_autoer where autoer_type_cd = 'JH_01'")
        .toString();
}

QStringList summaryOf(QWidget *page)
{
    // One summary line per text line, so tests can compare whole lists or pick out single lines.
    return child<QPlainTextEdit>(page, "summary_mem")->toPlainText().split('\n');
}

Act unit(const char *button)
{
    // Used on the name page: checks the unit radio button named by button, then moves on.
    return [=](GuidePage *page) {
        child<QRadioButton>(page, button)->setChecked(true);
        click(page, "next_btn");
    };
}

Act finishing(bool runNow)
{
    // On the summary page cancel_btn finishes the wizard; run_chk decides whether the task is run
    // right away.
    return [=](GuidePage *page) {
        child<QCheckBox>(page, "run_chk")->setChecked(runNow);
        click(page, "cancel_btn");
    };
}

} // namespace

class WizardTests : public QObject
{
    Q_OBJECT
private slots:
    void firstPageReadsAsParagraphs();
    void fullRunStoresTheTask();
    void suggestedNameIsCategoryDateAndMember();
    void amountChecks_data();
    void amountChecks();
    void secondTaskForACategory_data();
    void secondTaskForACategory();
    void smallCategoriesOfOneNameKeepTheirCodes();
    void noMemberIsStoredAsCY00();
    void unitLeadsToItsSchedulePage_data();
    void unitLeadsToItsSchedulePage();
    void goingBackKeepsTheAnswers();
    void nameDateAndCountChecks();
    void runNow_data();
    void runNow();
    void cancelAsksAndNoKeepsThePage();
    void databaseFailureStoresAndRunsNothing();
    void summaryLines_data();
    void summaryLines();
};

void WizardTests::fullRunStoresTheTask()
{
    TestHome home(QDateTime(today, QTime(9, 0)));
    ScriptedPrompt prompt;
    // Counts tasksChanged notifications so the test can show that a save sends exactly one.
    QSignalSpy tasksChanged(&home.context().changes(), &ChangeNotifier::tasksChanged);
    Session &session = home.context().session();
    const QString rent = addRent(home);
    addMember(home, "妈妈");
    const QString dad = addMember(home, "爸爸");
    // The member most often picked in the expense entry dialog comes first.
    QVERIFY(PickList::SetItemHit(home.context(), PickList::payoutEntryDialog(), dad));
    // A card in use is offered; a stopped one is not.
    const QString purses = "insert into t_purse (purse_cd, account_cd, purse_name, purse_kind,"
                           " opening_amt, opening_date, enabled, sort_order) values (?, 'ZH_001', ?,"
                           " 'CXK', 0, '2026-01-01', ?, ?)";
    home.exec(purses, {"ZJ2", "工资卡", 1, 2});
    home.exec(purses, {"ZJ3", "旧卡", 0, 3});

    // Wraps each act with checks that every page has the wizard's title, is modal and marks the
    // session's dialog as open while shown.
    const auto placed = [&](const Act &act) -> Act {
        return [&session, act](GuidePage *page) {
            QCOMPARE(page->windowTitle(), caption);
            QVERIFY(page->isModal());
            QVERIFY(session.dialogOpen());
            act(page);
        };
    };
    const WizardRun run = runWizard(home, {
        placed([&](GuidePage *page) {
            // The first page has nowhere to go back to.
            QVERIFY(!child<QPushButton>(page, "prior_btn")->isEnabled());
            QCOMPARE(child<QPushButton>(page, "cancel_btn")->text(), QStringLiteral("取    消"));
            click(page, "next_btn");
        }),
        placed([&](GuidePage *page) {
            QCOMPARE(child<QLineEdit>(page, "amt_edt")->text(), QStringLiteral("0"));
            auto *members = child<QComboBox>(page, "obj_cmb");
            QCOMPARE(members->count(), 2);
            QCOMPARE(members->currentText(), QStringLiteral("爸爸"));
            // The member combo's tooltip follows its current text.
            QCOMPARE(members->toolTip(), QStringLiteral("爸爸"));
            auto *purses = child<QComboBox>(page, "purse_cmb");
            QStringList offered;
            for (int i = 0; i < purses->count(); ++i)
                offered << purses->itemText(i);
            QCOMPARE(offered, (QStringList{"未指定", "现金", "工资卡"}));
            QCOMPARE(purses->currentText(), QStringLiteral("未指定"));
            // Finds the label that a form layout pairs with the card combo, whichever form on the
            // page holds it.
            const auto purseLabel = [&] {
                for (const QFormLayout *form : page->findChildren<QFormLayout *>()) {
                    if (const auto *label = qobject_cast<QLabel *>(form->labelForField(purses)))
                        return label->text();
                }
                return QString();
            };
            // The card label follows the big category's type: an income category gives a receiving
            // label and an expense one a paying label.
            choose(page, "big_item_cmb", "工资");
            QCOMPARE(purseLabel(), QStringLiteral("收款账户："));
            choose(page, "big_item_cmb", "居住");
            QCOMPARE(purseLabel(), QStringLiteral("付款账户："));
            choose(page, "item_cmb", "房租");
            choose(page, "purse_cmb", "工资卡");
            child<QLineEdit>(page, "amt_edt")->setText("1500");
            child<QPlainTextEdit>(page, "remark_mem")->setPlainText("每月 10 号交");
            click(page, "next_btn");
        }),
        placed([&](GuidePage *page) {
            QVERIFY(child<QRadioButton>(page, "day_rbt")->isChecked());
            // The name keeps its space in the summary but is stored without it.
            child<QLineEdit>(page, "name_edt")->setText("房 租");
            unit("mon_rbt")(page);
        }),
        placed([&](GuidePage *page) {
            QCOMPARE(page->objectName(), QStringLiteral("Tplan_6_frm"));
            QCOMPARE(child<QDateEdit>(page, "begin_dtp")->date(), today);
            QCOMPARE(child<QDateEdit>(page, "end_dtp")->date(), QDate(2999, 12, 31));
            auto *months = child<QSpinBox>(page, "cyc_edt");
            QCOMPARE(months->value(), 1);
            // Month counts go from 1 up to 12.
            QCOMPARE(months->maximum(), 12);
            months->setValue(2);
            // The begin date moves five days past today.
            child<QDateEdit>(page, "begin_dtp")->setDate(QDate(2024, 3, 10));
            click(page, "next_btn");
        }),
        placed([&](GuidePage *page) {
            // The amount is shown with a thousands separator and two decimals.
            QCOMPARE(summaryOf(page),
                     QStringList({"任务名称：房 租", "计划科目：房租", "录入金额：1,500.00",
                                  "科目对象：爸爸", "付款账户：工资卡", "启动日期：2024-03-10",
                                  "结束时间：2999-12-31", "执行方式：每2月执行一次"}));
            // Running at once is the default on the summary page.
            QVERIFY(child<QCheckBox>(page, "run_chk")->isChecked());
            QCOMPARE(child<QCheckBox>(page, "run_chk")->text(), QStringLiteral("完成并立即执行"));
            QVERIFY(!child<QPushButton>(page, "next_btn")->isEnabled());
            QCOMPARE(child<QPushButton>(page, "cancel_btn")->text(), QStringLiteral("完  成"));
            click(page, "cancel_btn");
        }),
    });
    QVERIFY(run.saved);
    QVERIFY(run.allPlayed);
    QCOMPARE(run.pages, QStringList({"Tplan_1_frm", "Tplan_2_frm", "Tplan_3_frm", "Tplan_6_frm",
                                     "Tplan_7_frm"}));
    QCOMPARE(prompt.texts(), QStringList());
    QVERIFY(!session.dialogOpen());
    QCOMPARE(tasksChanged.count(), 1);
    // create_date is today, and lately is one day before begin, so the task counts as never run.
    // Month is stored as ZQ_03 with cycle 2 and zero run and pause days. The card is ZJ2.
    QCOMPARE(storedTask(home, "autoer_name||'|'||item_cd||'|'||item_type_cd||'|'||create_date||'|'"
                              "||begin_date||'|'||end_date||'|'||lately_date||'|'||lately_status"
                              "||'|'||cyc_unit||'|'||cyc_days||'|'||run_days||'|'||pause_days"
                              "||'|'||autoer_status||'|'||account_cd||'|'||amt||'|'||obj_cd"
                              "||'|'||remark||'|'||purse_cd"),
             QStringLiteral("房租|%1|ZC|2024-03-05|2024-03-10|2999-12-31|2024-03-09|ZT_01|ZQ_03|2|0|0|"
                            "ZT_01|ZH_001|1500.0|%2|每月 10 号交|ZJ2")
                 .arg(rent, dad));
    // Beginning in five days, the task has nothing to write yet.
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 0);
}

void WizardTests::suggestedNameIsCategoryDateAndMember()
{
    TestHome home(QDateTime(today, QTime(9, 0)));
    ScriptedPrompt prompt;
    addRent(home);
    addMember(home, "爸爸");
    // goOn and category are stock acts: category picks the big and small category and types the
    // amount, then moves on.
    const WizardRun run = runWizard(home, {
        goOn,
        category("居住", "房租", "2000"),
        [&](GuidePage *page) {
            // The suggested name joins the small category, an underscore, today's date, four
            // dashes and the chosen member.
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(),
                     QStringLiteral("房租_2024-03-05----爸爸"));
            click(page, "next_btn");
        },
        goOn,
        finishing(false),
    });
    QVERIFY(run.saved);
    QCOMPARE(storedTask(home, "autoer_name"), QStringLiteral("房租_2024-03-05----爸爸"));
}

void WizardTests::amountChecks_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message"); // empty: accepted

    // Amounts are trimmed before parsing, as the blanks case shows, and must be numbers above
    // zero.
    QTest::newRow("decimal") << "12.5" << "";
    QTest::newRow("whole, blanks around") << " 300 " << "";
    QTest::newRow("zero") << "0" << notPositive;
    QTest::newRow("negative") << "-3" << notPositive;
    QTest::newRow("text") << "abc" << notANumber;
    QTest::newRow("empty") << "" << notANumber;
}

void WizardTests::amountChecks()
{
    QFETCH(QString, amount);
    QFETCH(QString, message);
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            child<QLineEdit>(page, "amt_edt")->setText(amount);
            click(page, "next_btn");
            // An accepted amount moves on, and the later acts finish the wizard.
            if (message.isEmpty())
                return;
            // A refused amount keeps the page and shows one "系统提示" message. Focus goes to amt_edt
            // and the typed text stays as it was.
            QVERIFY(page->isVisible());
            QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>({{"系统提示", message}}));
            QCOMPARE(focusName(page), QStringLiteral("amt_edt"));
            QCOMPARE(child<QLineEdit>(page, "amt_edt")->text(), amount);
            // Rejecting ends the wizard, so the remaining acts are never played.
            page->reject();
        },
        goOn,
        goOn,
        finishing(false),
    });
    QCOMPARE(run.saved, message.isEmpty());
    QCOMPARE(prompt.texts().isEmpty(), message.isEmpty());
    QCOMPARE(taskCount(home), message.isEmpty() ? 1 : 0);
    if (message.isEmpty())
        QCOMPARE(home.scalar("select amt from t_sys_autoer where autoer_type_cd = 'JH_01'").toDouble(),
                 amount.trimmed().toDouble());
}

void WizardTests::secondTaskForACategory_data()
{
    QTest::addColumn<bool>("another");
    QTest::newRow("yes, plan another") << true;
    QTest::newRow("no, stay") << false;
}

void WizardTests::secondTaskForACategory()
{
    QFETCH(bool, another);
    TestHome home;
    ScriptedPrompt prompt;
    const Act firstTask = category("居住", "水电燃气", "200");
    // A first task for the same category must exist before the second wizard can ask about it.
    QVERIFY(runWizard(home, {goOn, firstTask, goOn, goOn, finishing(false)}).saved);
    prompt.clear();

    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            choose(page, "big_item_cmb", "居住");
            choose(page, "item_cmb", "水电燃气");
            // The existing-task question comes before the amount check, so answering yes still
            // leads to the "not a number" message.
            child<QLineEdit>(page, "amt_edt")->setText("abc"); // the task is found first
            prompt.answers.enqueue(another);
            click(page, "next_btn");
            QVERIFY(page->isVisible());
            // Answering no stays on the page with only the question shown.
            if (!another) {
                QCOMPARE(prompt.texts(), QStringList{taskExists});
                page->reject();
                return;
            }
            QCOMPARE(prompt.texts(), QStringList({taskExists, notANumber}));
            // Once agreed to, the question is not put again for the same category.
            child<QLineEdit>(page, "amt_edt")->setText("150");
            click(page, "next_btn");
        },
        goOn,
        goOn,
        finishing(false),
    });
    QCOMPARE(run.saved, another);
    // When the user answers no, the wizard is rejected early and the later acts never play.
    QVERIFY(run.allPlayed || !another);
    // Across both runs, the question is asked exactly once.
    QCOMPARE(prompt.questions, QList<ScriptedPrompt::Message>({{"系统提示", taskExists}}));
    QCOMPARE(taskCount(home), another ? 2 : 1);
}

void WizardTests::smallCategoriesOfOneNameKeepTheirCodes()
{
    TestHome home;
    ScriptedPrompt prompt;
    const ItemStore items(home.context());
    // The name holds a quote, so code that embeds the name in SQL text is tested with it.
    const QString name = QStringLiteral("其他'杂项"); // a quote as well
    QString underFood;
    QString underSalary;
    QVERIFY(items.setItem("0", "", name, bigCode(home, "餐饮"), "ZC", 0, 0, "", 1, &underFood));
    QVERIFY(items.setItem("0", "", name, bigCode(home, "工资"), "SR", 0, 0, "", 1, &underSalary));
    QVERIFY(underFood != underSalary);

    const WizardRun run =
        runWizard(home, {goOn, category("工资", name, "60"), goOn, goOn, finishing(false)});
    QVERIFY(run.saved);
    // The code stored is the one under the chosen big category, with type SR, not the same-named
    // item under the other big category.
    QCOMPARE(storedTask(home, "item_cd||'|'||item_type_cd"), underSalary + "|SR");
}

void WizardTests::noMemberIsStoredAsCY00()
{
    TestHome home(QDateTime(today, QTime(9, 0)));
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            // With no members, the member combo is empty.
            QCOMPARE(child<QComboBox>(page, "obj_cmb")->count(), 0);
            category("居住", "物业费", "90")(page);
        },
        [&](GuidePage *page) {
            // The suggested name still has its four dashes, with nothing after them.
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(),
                     QStringLiteral("物业费_2024-03-05----"));
            click(page, "next_btn");
        },
        goOn,
        [&](GuidePage *page) {
            // The member line stays in the summary with an empty value.
            QVERIFY(summaryOf(page).contains(QStringLiteral("科目对象：")));
            finishing(false)(page);
        },
    });
    QVERIFY(run.saved);
    // Having no member is stored as TaskSetup::noMember(), not as an empty value.
    QCOMPARE(storedTask(home, "obj_cd"), TaskSetup::noMember());
}

void WizardTests::unitLeadsToItsSchedulePage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("schedulePage");
    // maxCount 0 stands for the day page, which has run and pause spin boxes in place of cyc_edt.
    QTest::addColumn<int>("maxCount"); // 0: the day page, whose counts are days
    QTest::addColumn<QString>("unitCode");

    QTest::newRow("day") << "day_rbt" << "Tplan_4_frm" << 0 << CycleUnit::day();
    QTest::newRow("week") << "week_rbt" << "Tplan_5_frm" << 52 << CycleUnit::week();
    QTest::newRow("month") << "mon_rbt" << "Tplan_6_frm" << 12 << CycleUnit::month();
}

void WizardTests::unitLeadsToItsSchedulePage()
{
    QFETCH(QString, button);
    QFETCH(QString, schedulePage);
    QFETCH(int, maxCount);
    QFETCH(QString, unitCode);
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        category("交通", "打车", "30"),
        unit(button.toLatin1().constData()),
        [&](GuidePage *page) {
            if (maxCount == 0) {
                // On the day page, run days and pause days can each go up to 30.
                QCOMPARE(child<QSpinBox>(page, "rundays_edt")->maximum(), 30);
                QCOMPARE(child<QSpinBox>(page, "pausedays_edt")->maximum(), 30);
            } else {
                QCOMPARE(child<QSpinBox>(page, "cyc_edt")->minimum(), 1);
                QCOMPARE(child<QSpinBox>(page, "cyc_edt")->maximum(), maxCount);
            }
            click(page, "next_btn");
        },
        goBack, // the summary returns to the page that led to it
        goOn,
        finishing(false),
    });
    QVERIFY(run.saved);
    // Going back from the summary returns to the schedule page just left, not to the name page.
    QCOMPARE(run.pages, QStringList({"Tplan_1_frm", "Tplan_2_frm", "Tplan_3_frm", schedulePage,
                                     "Tplan_7_frm", schedulePage, "Tplan_7_frm"}));
    // The count is left at its default of 1.
    QCOMPARE(storedTask(home, "cyc_unit||'|'||cyc_days"), unitCode + "|1");
}

void WizardTests::goingBackKeepsTheAnswers()
{
    TestHome home(QDateTime(today, QTime(9, 0)));
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            choose(page, "big_item_cmb", "餐饮");
            choose(page, "item_cmb", "午餐");
            child<QLineEdit>(page, "amt_edt")->setText("25");
            child<QPlainTextEdit>(page, "remark_mem")->setPlainText("工作日");
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            child<QLineEdit>(page, "name_edt")->setText("午饭");
            unit("week_rbt")(page);
        },
        [&](GuidePage *page) {
            child<QSpinBox>(page, "cyc_edt")->setValue(3);
            child<QDateEdit>(page, "begin_dtp")->setDate(QDate(2024, 4, 1));
            child<QDateEdit>(page, "end_dtp")->setDate(QDate(2024, 12, 31));
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            QCOMPARE(summaryOf(page).last(), QStringLiteral("执行方式：每3周执行一次"));
            click(page, "prior_btn");
        },
        [&](GuidePage *page) {
            QCOMPARE(page->objectName(), QStringLiteral("Tplan_5_frm"));
            QCOMPARE(child<QSpinBox>(page, "cyc_edt")->value(), 3);
            click(page, "prior_btn");
        },
        [&](GuidePage *page) {
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(), QStringLiteral("午饭"));
            QVERIFY(child<QRadioButton>(page, "week_rbt")->isChecked());
            click(page, "prior_btn");
        },
        [&](GuidePage *page) {
            QCOMPARE(child<QComboBox>(page, "item_cmb")->currentText(), QStringLiteral("午餐"));
            QCOMPARE(child<QLineEdit>(page, "amt_edt")->text(), QStringLiteral("25"));
            QCOMPARE(child<QPlainTextEdit>(page, "remark_mem")->toPlainText(),
                     QStringLiteral("工作日"));
            click(page, "next_btn");
        },
        unit("day_rbt"), // now a day task
        [&](GuidePage *page) {
            // The dates belong to the task and come along to the day page.
            QCOMPARE(child<QDateEdit>(page, "begin_dtp")->date(), QDate(2024, 4, 1));
            QCOMPARE(child<QDateEdit>(page, "end_dtp")->date(), QDate(2024, 12, 31));
            // "unpause_rbt" is the default, and run days stay disabled until "pause_rbt" is
            // chosen.
            QVERIFY(child<QRadioButton>(page, "unpause_rbt")->isChecked());
            QVERIFY(!child<QSpinBox>(page, "rundays_edt")->isEnabled());
            child<QRadioButton>(page, "pause_rbt")->setChecked(true);
            QVERIFY(child<QSpinBox>(page, "rundays_edt")->isEnabled());
            QVERIFY(child<QSpinBox>(page, "pausedays_edt")->isEnabled());
            child<QSpinBox>(page, "rundays_edt")->setValue(5);
            child<QSpinBox>(page, "pausedays_edt")->setValue(2);
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            QCOMPARE(summaryOf(page).last(), QStringLiteral("执行方式：每天执行，持续执行5天后，间隔2天"));
            click(page, "prior_btn");
        },
        [&](GuidePage *page) {
            QVERIFY(child<QRadioButton>(page, "pause_rbt")->isChecked());
            QCOMPARE(child<QSpinBox>(page, "rundays_edt")->value(), 5);
            QCOMPARE(child<QSpinBox>(page, "pausedays_edt")->value(), 2);
            click(page, "next_btn");
        },
        finishing(false),
    });
    QVERIFY(run.saved);
    QVERIFY(run.allPlayed);
    // The visited list shows each prior_btn going one page back and the new unit leading to
    // Tplan_4_frm.
    QCOMPARE(run.pages,
             QStringList({"Tplan_1_frm", "Tplan_2_frm", "Tplan_3_frm", "Tplan_5_frm", "Tplan_7_frm",
                          "Tplan_5_frm", "Tplan_3_frm", "Tplan_2_frm", "Tplan_3_frm", "Tplan_4_frm",
                          "Tplan_7_frm", "Tplan_4_frm", "Tplan_7_frm"}));
    // Day is stored as ZQ_01. Lately is the day before the new begin date, and the amount and
    // remark typed first are kept.
    QCOMPARE(storedTask(home, "autoer_name||'|'||cyc_unit||'|'||cyc_days||'|'||run_days||'|'"
                              "||pause_days||'|'||begin_date||'|'||end_date||'|'||lately_date"
                              "||'|'||amt||'|'||remark"),
             QStringLiteral("午饭|ZQ_01|1|5|2|2024-04-01|2024-12-31|2024-03-31|25.0|工作日"));
}

void WizardTests::nameDateAndCountChecks()
{
    TestHome home(QDateTime(today, QTime(9, 0)));
    ScriptedPrompt prompt;
    const auto refused = [&](GuidePage *page, const QString &message, const QString &focus) {
        QVERIFY(page->isVisible());
        QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>({{"系统提示", message}}));
        QCOMPARE(focusName(page), focus);
        prompt.clear();
    };
    const WizardRun run = runWizard(home, {
        goOn,
        category("居住", "物业费", "90"),
        [&](GuidePage *page) {
            // An empty name and a name of only spaces are both refused with focus on name_edt.
            for (const QString &name : {QString(), QStringLiteral("   ")}) {
                child<QLineEdit>(page, "name_edt")->setText(name);
                click(page, "next_btn");
                refused(page, "任务名不能为空！", "name_edt");
            }
            child<QLineEdit>(page, "name_edt")->setText("物业");
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            child<QDateEdit>(page, "begin_dtp")->setDate(QDate(2024, 7, 2));
            // An end one day before begin is refused with focus on end_dtp; begin equal to end is
            // accepted below.
            child<QDateEdit>(page, "end_dtp")->setDate(QDate(2024, 7, 1));
            click(page, "next_btn");
            refused(page, "开始时间不能大于结束时间，请正确设置时间", "end_dtp");

            child<QDateEdit>(page, "end_dtp")->setDate(QDate(2024, 7, 2)); // one day is a task
            // A count typed away is put back: Enter moves on with the last count shown.
            child<QRadioButton>(page, "pause_rbt")->setChecked(true);
            auto *runDays = child<QSpinBox>(page, "rundays_edt");
            runDays->setValue(3);
            runDays->setFocus();
            // The spin box's text is cleared, and pressing Enter restores the last value, 3, and
            // moves on.
            runDays->findChild<QLineEdit *>()->clear();
            QTest::keyClick(runDays, Qt::Key_Return);
        },
        [&](GuidePage *page) {
            // Run days come out as 3, and pause days stay at 0 because they were never changed.
            QCOMPARE(summaryOf(page).last(), QStringLiteral("执行方式：每天执行，持续执行3天后，间隔0天"));
            click(page, "cancel_btn");
        },
    });
    QVERIFY(run.saved);
    QVERIFY(run.allPlayed);
    QCOMPARE(prompt.texts(), QStringList());
    QCOMPARE(storedTask(home, "autoer_name||'|'||begin_date||'|'||end_date||'|'||run_days"),
             QStringLiteral("物业|2024-07-02|2024-07-02|3"));
}

void WizardTests::runNow_data()
{
    QTest::addColumn<QString>("unitButton");
    QTest::addColumn<int>("beginDaysAgo");
    QTest::addColumn<bool>("pauses");
    QTest::addColumn<int>("runDays");
    QTest::addColumn<int>("pauseDays");
    QTest::addColumn<bool>("runNow");
    QTest::addColumn<QStringList>("entryDates");

    // Begin is today, so running at once writes today's entry.
    QTest::newRow("day task from today") << "day_rbt" << 0 << false << 0 << 0 << true
                                         << QStringList{"2024-03-05"};
    QTest::newRow("not run when unchecked") << "day_rbt" << 0 << false << 0 << 0 << false
                                            << QStringList{};
    // Week and month tasks beginning today write nothing when run at once.
    QTest::newRow("week task from today") << "week_rbt" << 0 << false << 0 << 0 << true
                                          << QStringList{};
    QTest::newRow("month task from today") << "mon_rbt" << 0 << false << 0 << 0 << true
                                           << QStringList{};
    // Pause chosen with 0 run days is a task of every day.
    QTest::newRow("pause with 0 run days") << "day_rbt" << 2 << true << 0 << 3 << true
                                           << QStringList{"2024-03-03", "2024-03-04", "2024-03-05"};
    // Begin is three days back. The task runs on day one and day two, pauses on day three, and
    // runs on day four, which is today. So the entries are three days ago, two days ago and today.
    QTest::newRow("two days on, one off") << "day_rbt" << 3 << true << 2 << 1 << true
                                          << QStringList{"2024-03-02", "2024-03-03", "2024-03-05"};
}

void WizardTests::runNow()
{
    QFETCH(QString, unitButton);
    QFETCH(int, beginDaysAgo);
    QFETCH(bool, pauses);
    QFETCH(int, runDays);
    QFETCH(int, pauseDays);
    QFETCH(bool, runNow);
    QFETCH(QStringList, entryDates);
    TestHome home(QDateTime(today, QTime(9, 0)));
    ScriptedPrompt prompt;
    const QString member = addMember(home, "爸爸");
    QList<bool> summaryShownWhileWriting;
    const WizardRun run = runWizard(home, {
        goOn,
        category("居住", "物业费", "90"),
        unit(unitButton.toLatin1().constData()),
        [&](GuidePage *page) {
            child<QDateEdit>(page, "begin_dtp")->setDate(today.addDays(-beginDaysAgo));
            if (pauses) {
                child<QRadioButton>(page, "pause_rbt")->setChecked(true);
                child<QSpinBox>(page, "rundays_edt")->setValue(runDays);
                child<QSpinBox>(page, "pausedays_edt")->setValue(pauseDays);
            }
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            // Records whether the summary page is visible each time entries are written.
            QObject::connect(&home.context().changes(), &ChangeNotifier::entriesChanged, page,
                             [&summaryShownWhileWriting, page] {
                                 summaryShownWhileWriting << page->isVisible();
                             });
            finishing(runNow)(page);
        },
    });
    QVERIFY(run.saved);
    QCOMPARE(prompt.texts(), QStringList());
    QStringList written;
    QSqlQuery entries(home.context().database().connection());
    QVERIFY(entries.exec("select payout_date||'|'||payout_item_cd||'|'||payout_amt||'|'||"
                         "payout_obj_cd||'|'||isauto from t_payout order by payout_date"));
    while (entries.next())
        written << entries.value(0).toString();
    QStringList expected;
    const QString upkeep = smallCode(home, "物业费", "居住");
    for (const QString &date : std::as_const(entryDates))
        expected << QStringLiteral("%1|%2|90.0|%3|1").arg(date, upkeep, member);
    QCOMPARE(written, expected);
    // Entries are written while the summary page is still shown.
    QVERIFY(!summaryShownWhileWriting.contains(false));
    // The signal fires only when something was written.
    QCOMPARE(summaryShownWhileWriting.isEmpty(), entryDates.isEmpty());
    // The cursor stands on the last day written, or before the first day when none was due.
    const QDate lately = entryDates.isEmpty() ? today.addDays(-beginDaysAgo - 1) : today;
    QCOMPARE(storedTask(home, "lately_date"), lately.toString(Qt::ISODate));
}

void WizardTests::cancelAsksAndNoKeepsThePage()
{
    TestHome home;
    ScriptedPrompt prompt;
    // Each no answer must keep the wizard on the same page with its fields unchanged.
    const auto cancelAnsweredNo = [&](GuidePage *page) {
        prompt.answers.enqueue(false);
        click(page, "cancel_btn");
        QVERIFY(page->isVisible());
    };
    const WizardRun run = runWizard(home, {
        [&](GuidePage *page) {
            cancelAnsweredNo(page);
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            child<QLineEdit>(page, "amt_edt")->setText("77");
            child<QPlainTextEdit>(page, "remark_mem")->setPlainText("留着");
            cancelAnsweredNo(page);
            QCOMPARE(child<QLineEdit>(page, "amt_edt")->text(), QStringLiteral("77"));
            QCOMPARE(child<QPlainTextEdit>(page, "remark_mem")->toPlainText(), QStringLiteral("留着"));
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            child<QLineEdit>(page, "name_edt")->setText("留下");
            cancelAnsweredNo(page);
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(), QStringLiteral("留下"));
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            child<QRadioButton>(page, "pause_rbt")->setChecked(true);
            cancelAnsweredNo(page);
            QVERIFY(child<QRadioButton>(page, "pause_rbt")->isChecked());
            // The fifth question gets yes, which leaves the wizard without saving.
            prompt.answers.enqueue(true);
            click(page, "cancel_btn");
        },
    });
    QVERIFY(run.allPlayed);
    QVERIFY(!run.saved);
    // Four no answers plus the final yes make five identical questions.
    QCOMPARE(prompt.questions, QList<ScriptedPrompt::Message>(5, {"系统提示", quitQuestion}));
    QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>());
    QCOMPARE(taskCount(home), 0);
    // Leaving the wizard clears the session's open-dialog mark.
    QVERIFY(!home.context().session().dialogOpen());
}

void WizardTests::databaseFailureStoresAndRunsNothing()
{
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        category("交通", "打车", "20"),
        goOn,
        goOn,
        [&](GuidePage *page) {
            // The trigger is created just before finishing, so every earlier page works normally
            // and only the task insert is aborted.
            QVERIFY(home.exec("create trigger refuse_tasks before insert on t_sys_autoer"
                              " begin select raise(abort, 'refused'); end"));
            // Run now is checked, yet the failed store leaves no t_payout rows.
            finishing(true)(page);
        },
    });
    QVERIFY(run.allPlayed);
    QVERIFY(!run.saved);
    // A single database error message is shown, and no task or entry is left behind.
    QCOMPARE(prompt.messages,
             QList<ScriptedPrompt::Message>({{"系统提示", "数据库异常！请联系软件开发者"}}));
    QCOMPARE(taskCount(home), 0);
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 0);
}

void WizardTests::summaryLines_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("pauses");
    QTest::addColumn<QString>("wayLine");

    QTest::newRow("every day") << CycleUnit::day() << false << "执行方式：每天执行，不间断。";
    QTest::newRow("days with pauses") << CycleUnit::day() << true
                                      << "执行方式：每天执行，持续执行2天后，间隔1天";
    QTest::newRow("weeks") << CycleUnit::week() << false << "执行方式：每2周执行一次";
    QTest::newRow("months") << CycleUnit::month() << false << "执行方式：每2月执行一次";
}

void WizardTests::summaryLines()
{
    QFETCH(QString, unit);
    QFETCH(bool, pauses);
    QFETCH(QString, wayLine);
    // The plan is built by hand, so summaryLines is tested without any wizard pages.
    TaskPlan plan;
    plan.task.name = "工资";
    plan.task.categoryName = "基本工资";
    // An amount of 8000.5 is formatted as "8,000.50".
    plan.task.amount = 8000.5;
    plan.task.unitCode = unit;
    plan.task.cycDays = 2;
    plan.task.runDays = 2;
    plan.task.pauseDays = 1;
    plan.task.begin = QDate(2024, 1, 25);
    plan.task.end = QDate(2999, 12, 31);
    // An income ("SR") category gives the receiving card label in the summary.
    plan.task.categoryType = "SR";
    plan.memberName = "妈妈";
    plan.purseName = "工资卡";
    // With a day unit and no pauses, the way line is "不间断", even though run and pause days are
    // set. The week and month rows use cycDays 2.
    plan.pauses = pauses;
    QCOMPARE(TaskSetup::summaryLines(plan),
             QStringList({"任务名称：工资", "计划科目：基本工资", "录入金额：8,000.50", "科目对象：妈妈",
                          "收款账户：工资卡", "启动日期：2024-01-25", "结束时间：2999-12-31", wayLine}));
}

void WizardTests::firstPageReadsAsParagraphs()
{
    TestHome home;
    Tplan_1_frm page(home.context());
    QStringList paragraphs;
    // findChildren returns the labels in the order the compared list expects, and each one must
    // word-wrap.
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        QVERIFY2(label->wordWrap(), qPrintable(label->text()));
        paragraphs << label->text();
    }
    QCOMPARE(paragraphs, (QStringList{"向导会帮助您计划财务录入 任务的运行时间",
                                      "请选择要定时录入的科目信息，然后计划合适的运行时间",
                                      "要继续，请单击\"下一步\""}));
}

FINANCE_TEST_OBJECT(WizardTests)

#include "wizardtests.moc"
