/*
 * Plays the warning setup wizard through WizardRun, which hands each shown GuidePage to the next
 * Act in the list. WizardRun reports the pages shown, whether every act ran and whether a rule was
 * saved. Ready-made acts such as goOn, goBack, closePage, complete and category come from
 * WizardActs. Custom lambdas fill fields, click buttons and check the prompts ScriptedPrompt
 * records. The tests cover the page sequence, checks on limit, name, dates and duplicate
 * categories, going back, cancelling, Escape and database failure. They also cover page sizing
 * from guide settings, the summary text and the first page's labels, and most end by reading the
 * stored t_sys_warn row.
 */
#include "common/pagescript.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "common/wizardrun.h"
#include "data/ui/guidepage.h"
#include "masterdata/itemstore.h"
#include "warning/ui/warn_1_frm.h"
#include "warning/ui/warn_2_frm.h"
#include "warning/ui/warningwizard.h"
#include "warning/warningperiod.h"
#include "warning/warnsetup.h"
#include "warning/warnstore.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using namespace WidgetSteps;
using namespace WizardActs;

namespace {

const QString caption = QStringLiteral("财务预警设置向导");
const QString notANumber = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
const QString notPositive = QStringLiteral("阀值必须大于0，请设置一个正确的值");
const QString ruleExists =
    QStringLiteral("您已经为该科目计划了任务，不能同时为一个科目设置两个预警");
const QString quitQuestion = QStringLiteral("您确定要退出该向导吗？");
// Page class names in the order a straight run shows them; run.pages is compared against this
// list.
const QString allPages[] = {"Twarn_1_frm", "Twarn_2_frm", "Twarn_3_frm", "Twarn_4_frm",
                            "Twarn_7_frm"};

// Each run starts from a default-constructed WarnRule that the pages fill. The lambda builds and
// execs the wizard so WizardRun can drive its modal pages.
WizardRun runWizard(TestHome &home, const QList<Act> &acts)
{
    WarnRule answers;
    return WizardRun::play(acts, [&] { return WarningWizard(home.context(), answers).exec(); });
}

int ruleCount(TestHome &home)
{
    return home.scalar("select count(*) from t_sys_warn").toInt();
}

} // namespace

class WizardTests : public QObject
{
    Q_OBJECT
private slots:
    void firstPageReadsAsParagraphs();
    void fullRunStoresTheRule();
    void limitChecks_data();
    void limitChecks();
    void existingRuleOfAnyAccountRefused();
    void emptySmallListWatchesTheBigCategory();
    void noCategoriesNoRule();
    void smallCategoriesOfOneNameKeepTheirCodes();
    void suggestedNameIsCategoryAndToday();
    void remarkKeepsTo200Characters();
    void nameAndDateChecks();
    void goingBackKeepsTheAnswers();
    void cancelAsksAndNoKeepsThePage();
    void escapeOnTheSummaryStoresNothing();
    void databaseFailureClosesTheWizard();
    void pageSizeFromGuideSettings_data();
    void pageSizeFromGuideSettings();
    void summaryLines_data();
    void summaryLines();
};

void WizardTests::fullRunStoresTheRule()
{
    TestHome home; // 2026-06-17
    ScriptedPrompt prompt;
    // Counts emissions to show that a finished wizard announces the new rule exactly once.
    QSignalSpy rulesChanged(&home.context().changes(), &ChangeNotifier::warningRulesChanged);
    Session &session = home.context().session();
    // The small category's code is looked up in the ledger rather than written in, so the stored
    // item_cd is checked against the ledger's own code.
    const QString waterCode = smallCode(home, "水电燃气", "居住");
    QVERIFY(!waterCode.isEmpty());

    // Every page is modal, counts as an open dialog and comes centred in the delivered size.
    const auto placed = [&](const Act &act) -> Act {
        // Captures session by reference and act by value, so each wrapped act keeps its own lambda
        // after placed returns.
        return [&session, act](GuidePage *page) {
            QCOMPARE(page->windowTitle(), caption);
            QVERIFY(page->isModal());
            QVERIFY(session.dialogOpen());
            QCOMPARE(page->size(), QSize(560, 420));
            const QRect area = page->screen()->availableGeometry();
            // Centring subtracts half of the 560x420 size, 280 and 210, from the centre of the
            // screen's available area.
            QCOMPARE(page->pos(), QPoint(area.x() + area.width() / 2 - 280,
                                         area.y() + area.height() / 2 - 210));
            act(page);
        };
    };
    const WizardRun run = runWizard(home, {
        placed([&](GuidePage *page) {
            // On the first page Back is disabled. The cancel caption here has four spaces, while
            // the finishing caption on the summary has two.
            QVERIFY(!child<QPushButton>(page, "prior_btn")->isEnabled());
            QCOMPARE(child<QPushButton>(page, "next_btn")->text(), QStringLiteral("下一步"));
            QCOMPARE(child<QPushButton>(page, "cancel_btn")->text(), QStringLiteral("取    消"));
            click(page, "next_btn");
        }),
        placed([&](GuidePage *page) {
            auto *big = child<QComboBox>(page, "big_item_cmb");
            // Expense big categories first, then income ones, in one list.
            QCOMPARE(big->itemText(0), QStringLiteral("餐饮"));
            QVERIFY(big->findText("工资") > big->findText("其他支出"));
            QCOMPARE(big->toolTip(), QStringLiteral("餐饮"));
            // Before any choice, the first small category of the first big one is selected and the
            // limit reads 0.
            QCOMPARE(child<QComboBox>(page, "item_cmb")->currentText(), QStringLiteral("早餐"));
            QCOMPARE(child<QLineEdit>(page, "amt_edt")->text(), QStringLiteral("0"));
            choose(page, "big_item_cmb", "居住");
            QCOMPARE(big->toolTip(), QStringLiteral("居住"));
            choose(page, "item_cmb", "水电燃气");
            QCOMPARE(child<QComboBox>(page, "item_cmb")->toolTip(), QStringLiteral("水电燃气"));
            child<QLineEdit>(page, "amt_edt")->setText("12.5");
            child<QPlainTextEdit>(page, "remark_mem")->setPlainText("夏天 空调");
            click(page, "next_btn");
        }),
        placed([&](GuidePage *page) {
            // The suggested name joins the small category and the TestHome date with an
            // underscore. The month unit starts checked and day cannot be chosen.
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(),
                     QStringLiteral("水电燃气_2026-06-17"));
            QVERIFY(child<QRadioButton>(page, "mon_rbt")->isChecked());
            QVERIFY(!child<QRadioButton>(page, "day_rbt")->isEnabled());
            // The blank typed here does not survive: the stored name below is 水电预警.
            child<QLineEdit>(page, "name_edt")->setText("水电 预警");
            child<QRadioButton>(page, "week_rbt")->setChecked(true);
            click(page, "next_btn");
        }),
        placed([&](GuidePage *page) {
            QCOMPARE(child<QDateEdit>(page, "begin_dtp")->date(), QDate(2026, 6, 17));
            QCOMPARE(child<QDateEdit>(page, "end_dtp")->date(), QDate(2999, 12, 31));
            QVERIFY(child<QRadioButton>(page, "unpause_rbt")->isChecked());
            // Begin and end are moved off their defaults of today and 2999-12-31, so the stored
            // dates prove the page's values are used.
            child<QDateEdit>(page, "begin_dtp")->setDate(QDate(2026, 7, 1));
            child<QDateEdit>(page, "end_dtp")->setDate(QDate(2026, 12, 31));
            child<QRadioButton>(page, "pause_rbt")->setChecked(true);
            click(page, "next_btn");
        }),
        placed([&](GuidePage *page) {
            // The summary shows 12.5 with two decimals, the week choice as a weekly run and
            // pause_rbt as warning only once.
            QCOMPARE(child<QPlainTextEdit>(page, "summary_mem")->toPlainText(),
                     QStringLiteral("预警名称：水电 预警\n预警科目：水电燃气\n预警阀值：12.50\n"
                                    "启动日期：2026-07-01\n结束时间：2026-12-31\n预警方式：每周执行\n"
                                    "预警频次：科目数据达到阀值后只预警一次"));
            // On the summary Next is disabled and the cancel button finishes; clicking it is what
            // stores the rule.
            QVERIFY(!child<QPushButton>(page, "next_btn")->isEnabled());
            QVERIFY(child<QPushButton>(page, "prior_btn")->isEnabled());
            QCOMPARE(child<QPushButton>(page, "cancel_btn")->text(), QStringLiteral("完  成"));
            click(page, "cancel_btn");
        }),
    });
    // saved together with allPlayed means all five acts ran and the final click stored the rule.
    QVERIFY(run.saved);
    QVERIFY(run.allPlayed);
    QCOMPARE(run.pages, QStringList(std::begin(allPages), std::end(allPages)));
    QCOMPARE(prompt.texts(), QStringList());
    // The session's open-dialog flag is cleared once the wizard closes.
    QVERIFY(!session.dialogOpen());
    QCOMPARE(rulesChanged.count(), 1);
    // SQLite turns the real 12.5 into the text 12.5, as opposed to 300.0 for a whole value.
    // warn_way_flag 0 comes from pause_rbt, and status and first_warn_flag are the values the save
    // writes for a new rule.
    QCOMPARE(home.scalar("select warn_name||'|'||create_date||'|'||item_cd||'|'||begin_date||'|'"
                         "||end_date||'|'||account_cd||'|'||cyc_unit||'|'||amt||'|'"
                         "||warn_way_flag||'|'||status||'|'||remark||'|'||first_warn_flag"
                         " from t_sys_warn")
                 .toString(),
             QStringLiteral("水电预警|2026-06-17|%1|2026-07-01|2026-12-31|ZH_001|ZQ_02|12.5|0|"
                            "ZT_01|夏天 空调|0")
                 .arg(waterCode));
}

void WizardTests::limitChecks_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("message"); // empty: accepted

    // Blanks around the number are trimmed before parsing. A group separator makes 1,500 no
    // number, and zero or negatives parse but fail the positive check.
    QTest::newRow("decimal") << "12.5" << "";
    QTest::newRow("whole, blanks around") << " 300 " << "";
    QTest::newRow("zero") << "0" << notPositive;
    QTest::newRow("negative") << "-3" << notPositive;
    QTest::newRow("text") << "abc" << notANumber;
    QTest::newRow("empty") << "" << notANumber;
    QTest::newRow("group separator") << "1,500" << notANumber;
}

void WizardTests::limitChecks()
{
    QFETCH(QString, limit);
    QFETCH(QString, message);
    TestHome home;
    ScriptedPrompt prompt;
    // A valid limit moves on to page three, which closePage shuts. An invalid one keeps page two,
    // which the act rejects, so closePage is never played.
    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            child<QLineEdit>(page, "amt_edt")->setText(limit);
            click(page, "next_btn");
            if (message.isEmpty())
                return;
            QVERIFY(page->isVisible());
            // Exactly one message titled 系统提示 is shown. Focus returns to the limit field with the
            // typed text kept.
            QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>({{"系统提示", message}}));
            QCOMPARE(focusName(page), QStringLiteral("amt_edt"));
            QCOMPARE(child<QLineEdit>(page, "amt_edt")->text(), limit);
            page->reject();
        },
        closePage,
    });
    QCOMPARE(run.pages.size(), message.isEmpty() ? 3 : 2);
    // A prompt appears exactly when a message is expected, and no run stores a rule.
    QCOMPARE(prompt.texts().isEmpty(), message.isEmpty());
    QVERIFY(!run.saved);
    QCOMPARE(ruleCount(home), 0);
}

void WizardTests::existingRuleOfAnyAccountRefused()
{
    TestHome home;
    ScriptedPrompt prompt;
    // The rule belongs to ZH_002, yet it blocks the logged-in account too, so the duplicate check
    // ignores the account.
    WarnRule other;
    other.name = "别人的";
    other.categoryCode = smallCode(home, "水电燃气", "居住");
    other.unitCode = WarningPeriod::month();
    other.limit = 100;
    other.begin = QDate(2026, 1, 1);
    other.end = QDate(2999, 12, 31);
    QVERIFY(WarnStore(home.context()).setWarn(StoreOperation::Insert, other, "ZH_002"));

    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            choose(page, "big_item_cmb", "居住");
            choose(page, "item_cmb", "水电燃气");
            child<QLineEdit>(page, "amt_edt")->setText("abc"); // the rule is found first
            click(page, "next_btn");
            QVERIFY(page->isVisible());
            QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>({{"系统提示", ruleExists}}));
            // Another category of the same big one is free.
            choose(page, "item_cmb", "物业费");
            child<QLineEdit>(page, "amt_edt")->setText("80");
            click(page, "next_btn");
        },
        goOn,
        goOn,
        complete,
    });
    QVERIFY(run.saved);
    QCOMPARE(prompt.texts(), QStringList{ruleExists});
    // Two rows remain: the other account's rule and the new one on 物业费 for ZH_001.
    QCOMPARE(ruleCount(home), 2);
    QCOMPARE(home.scalar("select account_cd from t_sys_warn where item_cd = ?",
                         {smallCode(home, "物业费", "居住")})
                 .toString(),
             QStringLiteral("ZH_001"));
}

// A big category without small ones can still be chosen. Its name feeds the suggested rule name
// and summary, and its own code is stored as item_cd.
void WizardTests::emptySmallListWatchesTheBigCategory()
{
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            choose(page, "big_item_cmb", "其他支出");
            auto *small = child<QComboBox>(page, "item_cmb");
            QCOMPARE(small->count(), 0);
            QCOMPARE(small->toolTip(),
                     QStringLiteral("所选的科目大类下面没有任何数据,请先进行有效设置!"));
            child<QLineEdit>(page, "amt_edt")->setText("500");
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(),
                     QStringLiteral("其他支出_2026-06-17"));
            click(page, "next_btn");
        },
        goOn,
        [&](GuidePage *page) {
            QVERIFY(child<QPlainTextEdit>(page, "summary_mem")
                        ->toPlainText()
                        .contains(QStringLiteral("\n预警科目：其他支出\n")));
            click(page, "cancel_btn");
        },
    });
    QVERIFY(run.saved);
    QCOMPARE(home.scalar("select item_cd from t_sys_warn").toString(), bigCode(home, "其他支出"));
}

void WizardTests::noCategoriesNoRule()
{
    TestHome home;
    ScriptedPrompt prompt;
    // Deleting every item of type ZC or SR leaves both combos empty, so Next is refused with one
    // message.
    QVERIFY(home.exec("delete from t_sys_item where item_type_cd in ('ZC', 'SR')"));
    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            QCOMPARE(child<QComboBox>(page, "big_item_cmb")->toolTip(),
                     QStringLiteral("没有任何数据,请先进行有效设置!"));
            QCOMPARE(child<QComboBox>(page, "item_cmb")->toolTip(),
                     QStringLiteral("所选的科目大类下面没有任何数据,请先进行有效设置!"));
            child<QLineEdit>(page, "amt_edt")->setText("10");
            click(page, "next_btn");
            QVERIFY(page->isVisible());
            page->reject();
        },
    });
    // The refusal on Next repeats the big combo's tooltip text.
    QCOMPARE(prompt.texts(), QStringList{"没有任何数据,请先进行有效设置!"});
    QCOMPARE(run.pages.size(), 2);
    QCOMPARE(ruleCount(home), 0);
}

void WizardTests::smallCategoriesOfOneNameKeepTheirCodes()
{
    TestHome home;
    ScriptedPrompt prompt;
    const ItemStore items(home.context());
    const QString name = QStringLiteral("其他'杂项"); // a quote as well
    QString underFood;
    QString underTransport;
    // The same name under two big categories yields two distinct codes through the last out
    // parameter.
    QVERIFY(items.setItem("0", "", name, bigCode(home, "餐饮"), "ZC", 0, 0, "", 1, &underFood));
    QVERIFY(items.setItem("0", "", name, bigCode(home, "交通"), "ZC", 0, 0, "", 1, &underTransport));
    QVERIFY(underFood != underTransport);

    // category chooses big category, small category and limit in one act. The stored code must be
    // the one under 交通, so the wizard cannot identify the small category by its name alone.
    const WizardRun run = runWizard(home, {goOn, category("交通", name, "60"), goOn, goOn, complete});
    QVERIFY(run.saved);
    QCOMPARE(home.scalar("select item_cd from t_sys_warn").toString(), underTransport);
}

void WizardTests::suggestedNameIsCategoryAndToday()
{
    // A home with its own clock shows that the suggested name takes its date from the context.
    TestHome home(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    ScriptedPrompt prompt;
    QVERIFY(ItemStore(home.context()).setItem("0", "", "水电", bigCode(home, "居住"), "ZC", 0, 0, "", 1));
    const WizardRun run = runWizard(home, {
        goOn,
        category("居住", "水电", "100"),
        [&](GuidePage *page) {
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(), QStringLiteral("水电_2024-03-05"));
            page->reject();
        },
    });
    QVERIFY(run.allPlayed);
}

void WizardTests::remarkKeepsTo200Characters()
{
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            auto *remark = child<QPlainTextEdit>(page, "remark_mem");
            // With 199 characters in place, typing abc adds only a: the remark stops at 200
            // characters.
            remark->setPlainText(QString(199, QChar(u'家')));
            remark->moveCursor(QTextCursor::End);
            QTest::keyClicks(remark, "abc");
            QCOMPARE(remark->toPlainText(), QString(199, QChar(u'家')) + "a");
            // Pasted in the middle: what does not fit is taken back there, the end stays.
            const QString full = remark->toPlainText();
            QTextCursor cursor = remark->textCursor();
            cursor.setPosition(10);
            remark->setTextCursor(cursor);
            // Inserting three characters at position 10 of a full remark leaves the text
            // unchanged, because the overflow is removed where it was inserted, not from the end.
            remark->insertPlainText("XYZ");
            QCOMPARE(remark->toPlainText(), full);
            page->reject();
        },
    });
    QVERIFY(run.allPlayed);
}

void WizardTests::nameAndDateChecks()
{
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        category("餐饮", "午餐", "300"),
        [&](GuidePage *page) {
            // Both an empty and an all-blank name are refused with the same message and focus back
            // on name_edt.
            for (const QString &name : {QString(), QStringLiteral("   ")}) {
                prompt.clear();
                child<QLineEdit>(page, "name_edt")->setText(name);
                click(page, "next_btn");
                QVERIFY(page->isVisible());
                QCOMPARE(prompt.messages,
                         QList<ScriptedPrompt::Message>({{"系统提示", "预警名不能为空！"}}));
                QCOMPARE(focusName(page), QStringLiteral("name_edt"));
            }
            child<QLineEdit>(page, "name_edt")->setText("午饭");
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            prompt.clear();
            // A begin one day after the end is refused, while equal dates pass below.
            child<QDateEdit>(page, "begin_dtp")->setDate(QDate(2026, 7, 2));
            child<QDateEdit>(page, "end_dtp")->setDate(QDate(2026, 7, 1));
            click(page, "next_btn");
            QVERIFY(page->isVisible());
            QCOMPARE(prompt.messages,
                     QList<ScriptedPrompt::Message>(
                         {{"系统提示", "开始时间不能大于结束时间，请正确设置时间"}}));
            QCOMPARE(focusName(page), QStringLiteral("end_dtp"));
            // A rule of one day is a valid rule.
            child<QDateEdit>(page, "end_dtp")->setDate(QDate(2026, 7, 2));
            click(page, "next_btn");
        },
        complete,
    });
    QVERIFY(run.saved);
    QCOMPARE(home.scalar("select warn_name||'|'||begin_date||'|'||end_date from t_sys_warn").toString(),
             QStringLiteral("午饭|2026-07-02|2026-07-02"));
}

void WizardTests::goingBackKeepsTheAnswers()
{
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        [&](GuidePage *page) {
            choose(page, "big_item_cmb", "餐饮");
            choose(page, "item_cmb", "午餐");
            child<QLineEdit>(page, "amt_edt")->setText("300");
            child<QPlainTextEdit>(page, "remark_mem")->setPlainText("工作日");
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            child<QLineEdit>(page, "name_edt")->setText("午饭");
            child<QRadioButton>(page, "week_rbt")->setChecked(true);
            click(page, "next_btn");
        },
        goBack, // page 4 → 3
        [&](GuidePage *page) {
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(), QStringLiteral("午饭"));
            QVERIFY(child<QRadioButton>(page, "week_rbt")->isChecked());
            click(page, "prior_btn");
        },
        [&](GuidePage *page) {
            QCOMPARE(child<QComboBox>(page, "big_item_cmb")->currentText(), QStringLiteral("餐饮"));
            QCOMPARE(child<QComboBox>(page, "item_cmb")->currentText(), QStringLiteral("午餐"));
            QCOMPARE(child<QLineEdit>(page, "amt_edt")->text(), QStringLiteral("300"));
            QCOMPARE(child<QPlainTextEdit>(page, "remark_mem")->toPlainText(),
                     QStringLiteral("工作日"));
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            QCOMPARE(child<QLineEdit>(page, "name_edt")->text(), QStringLiteral("午饭"));
            QVERIFY(child<QRadioButton>(page, "week_rbt")->isChecked());
            click(page, "next_btn");
        },
        [&](GuidePage *page) {
            child<QDateEdit>(page, "begin_dtp")->setDate(QDate(2026, 7, 1));
            child<QDateEdit>(page, "end_dtp")->setDate(QDate(2027, 6, 30));
            child<QRadioButton>(page, "pause_rbt")->setChecked(true);
            click(page, "next_btn");
        },
        goBack, // summary → 4
        [&](GuidePage *page) {
            QCOMPARE(child<QDateEdit>(page, "begin_dtp")->date(), QDate(2026, 7, 1));
            QCOMPARE(child<QDateEdit>(page, "end_dtp")->date(), QDate(2027, 6, 30));
            QVERIFY(child<QRadioButton>(page, "pause_rbt")->isChecked());
            click(page, "next_btn");
        },
        complete,
    });
    QVERIFY(run.saved);
    QVERIFY(run.allPlayed);
    // Each showing of a page counts as a visit, so going back adds the earlier page again.
    QCOMPARE(run.pages,
             QStringList({"Twarn_1_frm", "Twarn_2_frm", "Twarn_3_frm", "Twarn_4_frm", "Twarn_3_frm",
                          "Twarn_2_frm", "Twarn_3_frm", "Twarn_4_frm", "Twarn_7_frm", "Twarn_4_frm",
                          "Twarn_7_frm"}));
    // Values entered before going back reach the stored row unchanged.
    QCOMPARE(home.scalar("select warn_name||'|'||cyc_unit||'|'||amt||'|'||remark||'|'||begin_date"
                         "||'|'||end_date||'|'||warn_way_flag from t_sys_warn")
                 .toString(),
             QStringLiteral("午饭|ZQ_02|300.0|工作日|2026-07-01|2027-06-30|0"));
}

void WizardTests::cancelAsksAndNoKeepsThePage()
{
    TestHome home;
    ScriptedPrompt prompt;
    // Each No keeps the page and its fields. Five questions are asked in all, the last one
    // answered Yes.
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
            cancelAnsweredNo(page);
            // Yes closes the wizard without storing, so only questions and no messages are
            // recorded, and the dialog flag is cleared.
            prompt.answers.enqueue(true);
            click(page, "cancel_btn");
        },
    });
    QVERIFY(run.allPlayed);
    QVERIFY(!run.saved);
    QCOMPARE(prompt.questions, QList<ScriptedPrompt::Message>(5, {"系统提示", quitQuestion}));
    QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>());
    QCOMPARE(ruleCount(home), 0);
    QVERIFY(!home.context().session().dialogOpen());
}

void WizardTests::escapeOnTheSummaryStoresNothing()
{
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        category("交通", "打车", "200"),
        goOn,
        goOn,
        [](GuidePage *page) { QTest::keyClick(page, Qt::Key_Escape); },
    });
    QVERIFY(run.allPlayed);
    QVERIFY(!run.saved);
    QCOMPARE(prompt.texts(), QStringList());
    QCOMPARE(ruleCount(home), 0);
}

void WizardTests::databaseFailureClosesTheWizard()
{
    TestHome home;
    ScriptedPrompt prompt;
    const WizardRun run = runWizard(home, {
        goOn,
        category("交通", "打车", "200"),
        goOn,
        goOn,
        [&](GuidePage *page) {
            // The trigger is created just before the finishing click and aborts the insert. The
            // save shows the database message and the wizard closes unsaved.
            QVERIFY(home.exec("create trigger refuse_rules before insert on t_sys_warn"
                              " begin select raise(abort, 'refused'); end"));
            click(page, "cancel_btn");
        },
    });
    QVERIFY(run.allPlayed);
    QVERIFY(!run.saved);
    QCOMPARE(prompt.messages,
             QList<ScriptedPrompt::Message>({{"系统提示", "数据库异常！请联系软件开发者"}}));
    QCOMPARE(ruleCount(home), 0);
}

void WizardTests::pageSizeFromGuideSettings_data()
{
    // Width and height come from the guide section of the ini settings. Text that is no number, or
    // 99999 by 99999, falls back to a size taken from the page's controls.
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QSize>("size"); // invalid: the size the page's controls ask for

    QTest::newRow("as set") << "640" << "470" << QSize(640, 470);
    QTest::newRow("not numbers") << "wide" << "" << QSize();
    QTest::newRow("missing marker") << "99999" << "99999" << QSize();
}

void WizardTests::pageSizeFromGuideSettings()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QSize, size);
    TestHome home;
    QVERIFY(home.context().settings().setIniValues(
        {{"guide", "width", width}, {"guide", "height", height}}));
    WarnRule answers;
    Twarn_2_frm page(home.context(), answers);
    // initGuideForm is the call that reads the guide settings and sizes and places the page.
    page.initGuideForm();
    // Centring uses integer halves, e.g. an area at x 0 and 1920 wide with a 641-wide page gives
    // 960 - 320 = 640.
    const QRect area = page.screen()->availableGeometry();
    if (size.isValid()) {
        QCOMPARE(page.size(), size);
    } else {
        // On fallback the page is at least its minimum size hint and fits inside the available
        // area from that area's top-left corner.
        QVERIFY(page.width() >= page.minimumSizeHint().width());
        QVERIFY(page.height() >= page.minimumSizeHint().height());
        QVERIFY(area.contains(QRect(area.topLeft(), page.size())));
    }
    // Centred, each half rounded toward zero.
    QCOMPARE(page.pos(), QPoint(area.x() + area.width() / 2 - page.width() / 2,
                                area.y() + area.height() / 2 - page.height() / 2));
}

void WizardTests::summaryLines_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("way");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QStringList>("lines");

    // Limits print with thousand separators and two decimals, 1500000 as 1,500,000.00 and 0.1 as
    // 0.10. Way flag 1 gives the every-day frequency line and 0 the once line.
    QTest::newRow("month, every time")
        << WarningPeriod::month() << "1" << 1500000.0
        << QStringList{"预警名称：房租", "预警科目：房租房贷", "预警阀值：1,500,000.00",
                       "启动日期：2026-01-05", "结束时间：2999-12-31", "预警方式：每月执行",
                       "预警频次：科目数据达到阀值后每天都警示提醒"};
    QTest::newRow("day, once")
        << WarningPeriod::day() << "0" << 0.1
        << QStringList{"预警名称：房租", "预警科目：房租房贷", "预警阀值：0.10",
                       "启动日期：2026-01-05", "结束时间：2999-12-31", "预警方式：每天执行",
                       "预警频次：科目数据达到阀值后只预警一次"};
}

void WizardTests::summaryLines()
{
    QFETCH(QString, unit);
    QFETCH(QString, way);
    QFETCH(double, limit);
    QFETCH(QStringList, lines);
    // summaryLines works from the rule alone, so categoryName is set by hand and no database is
    // involved.
    WarnRule rule;
    rule.name = "房租";
    rule.categoryName = "房租房贷";
    rule.unitCode = unit;
    rule.wayFlag = way;
    rule.limit = limit;
    rule.begin = QDate(2026, 1, 5);
    rule.end = QDate(2999, 12, 31);
    QCOMPARE(WarnSetup::summaryLines(rule), lines);
}

void WizardTests::firstPageReadsAsParagraphs()
{
    TestHome home;
    Twarn_1_frm page(home.context());
    QStringList paragraphs;
    // Every label must wrap. The collected texts are compared in the order findChildren returns
    // them.
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        QVERIFY2(label->wordWrap(), qPrintable(label->text()));
        paragraphs << label->text();
    }
    QCOMPARE(paragraphs, (QStringList{"向导会帮助您完成财务预警的设置",
                                      "请选择要进行预警的科目信息，然后设置合理的预警阀值",
                                      "要继续，请单击\"下一步\""}));
}

FINANCE_TEST_OBJECT(WizardTests)

#include "wizardtests.moc"
