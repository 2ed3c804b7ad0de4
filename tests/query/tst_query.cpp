/*
 * Tests the query logic apart from any window: the shared category condition, EntryQuery::check on
 * dates and amounts, the statements EntryQuery::search builds, the usage it records, how
 * remembered conditions drop spaces, and the category name lists for each entry kind. The search
 * rows run against the data of QueryFixture::addEntries, and each expected list is in the order
 * the statement returns, newest entry first. A ScriptedPrompt is set up in most tests, and they
 * assert that no message was shown.
 */
#include "tst_query.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/categorycondition.h"
#include "query/entryquery.h"
#include "queryfixture.h"

#include <QSqlQuery>
#include <QTest>

// EntryKind must be registered as a metatype before it can serve as a QTest data column.
Q_DECLARE_METATYPE(EntryKind)

using namespace QueryFixture;

void tst_Query::categoryConditionKeepsToItsFamily_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("selected");
    // The base statement matches ZC_10, ZC_100, ZC_1001 and ZC_10001 by prefix; the condition must
    // keep only ZC_10 and its own child.
    QTest::newRow("ZC_10") << "ZC_10" << QStringList{"ZC_10", "ZC_1001"};
    QTest::newRow("ZC_100") << "ZC_100" << QStringList{"ZC_100", "ZC_10001"};
    QTest::newRow("small ZC_1001") << "ZC_1001" << QStringList{"ZC_1001"};
    // An empty code adds no condition, so all four prefix matches come back in item_cd order.
    QTest::newRow("no code: no condition")
        << "" << QStringList{"ZC_10", "ZC_100", "ZC_10001", "ZC_1001"};
}

void tst_Query::categoryConditionKeepsToItsFamily()
{
    QFETCH(QString, code);
    QFETCH(QStringList, selected);
    TestHome home;
    ScriptedPrompt prompt;
    addCategories(home);
    SqlStatement statement("select item_cd from t_sys_item where item_cd like 'ZC\\_10%' escape '\\'");
    // Each call gets its own third argument, here "big" and later "again".
    const SqlStatement condition = CategoryCondition::forColumn("item_cd", code, "big");
    statement.append(condition.text, condition.values);
    // A second condition in the same statement keeps its own values.
    const SqlStatement any = CategoryCondition::forColumn("item_cd", code, "again");
    statement.append(any.text, any.values);
    // The sort is appended last, after both conditions.
    statement.append(" order by item_cd");
    QCOMPARE(firstColumn(home, statement), selected);
    QVERIFY(prompt.messages.isEmpty());
}

void tst_Query::check_data()
{
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("beginAmount");
    QTest::addColumn<QString>("endAmount");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");

    const QDate day(2026, 6, 17);
    // The Field enum is stored as an int because the data column is an int.
    const int none = int(EntryQuery::Check::Field::None);
    const int beginAmount = int(EntryQuery::Check::Field::BeginAmount);
    const int endAmount = int(EntryQuery::Check::Field::EndAmount);
    const QString notANumber = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
    const QString negative = QStringLiteral("您输入的金额不能小于0，请重新输入！");
    const QString reversed = QStringLiteral("起始金额不能大于结束金额，请指定正确的金额段！");
    QTest::newRow("cleared") << day.addDays(-1) << day << "0" << "0" << none << "";
    QTest::newRow("one day") << day << day << "0" << "0" << none << "";
    QTest::newRow("begin after end") << day.addDays(1) << day << "0" << "0"
                                     << int(EntryQuery::Check::Field::BeginDate)
                                     << "开始时间不能大于结束时间，请指定正确的时间段！";
    QTest::newRow("begin amount letters") << day << day << "abc" << "0" << beginAmount << notANumber;
    // An empty amount box counts as not a number rather than as zero.
    QTest::newRow("begin amount empty") << day << day << "" << "0" << beginAmount << notANumber;
    QTest::newRow("end amount letters") << day << day << "0" << "5元" << endAmount << notANumber;
    QTest::newRow("begin amount negative") << day << day << "-1" << "10" << beginAmount << negative;
    QTest::newRow("end amount negative") << day << day << "0" << "-0.5" << endAmount << negative;
    // An end amount of "0" is still compared as a number: 100 above 0 is refused as reversed,
    // while 0 to 500 passes.
    QTest::newRow("only a lower bound") << day << day << "100" << "0" << beginAmount << reversed;
    QTest::newRow("range") << day << day << "100" << "500" << none << "";
    // Equal bounds pass, so the check refuses only a begin amount strictly above the end amount.
    QTest::newRow("equal bounds") << day << day << "12.5" << "12.5" << none << "";
    QTest::newRow("only an upper bound") << day << day << "0" << "500" << none << "";
}

void tst_Query::check()
{
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(QString, beginAmount);
    QFETCH(QString, endAmount);
    QFETCH(int, field);
    QFETCH(QString, message);
    EntryQuery::Conditions conditions{begin, end, beginAmount, endAmount, all, all, all, QString()};
    const EntryQuery::Check result = EntryQuery::check(conditions);
    QCOMPARE(int(result.field), field);
    QCOMPARE(result.message, message);
}

void tst_Query::search_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<EntryQuery::Conditions>("conditions");
    QTest::addColumn<QStringList>("found");

    const auto payout = EntryKind::Payout;
    // The cleared conditions cover the last two entry days with no amount, category, member or
    // keyword limit.
    EntryQuery::Conditions cleared{QDate(2026, 6, 16), QDate(2026, 6, 17), "0", "0", all, all, all, {}};
    QTest::newRow("cleared: yesterday and today of this account")
        << payout << cleared << QStringList{"ZC2", "ZC1"};

    EntryQuery::Conditions amounts = wide();
    amounts.beginAmount = "100";
    // Surrounding spaces in an amount are accepted; both bounds are inclusive, so 100 and 500
    // match while 500.01 does not.
    amounts.endAmount = " 500 ";
    QTest::newRow("amounts 100 to 500 inclusive") << payout << amounts
                                                  << QStringList{"ZC2", "ZC4", "ZC7"};
    EntryQuery::Conditions upper = wide();
    upper.endAmount = "20";
    // With begin "0" and end 20, the amounts 8, 9 and 20 match, again newest first.
    QTest::newRow("upper bound only") << payout << upper << QStringList{"ZC13", "ZC9", "ZC5"};

    QTest::newRow("big category with all its small ones")
        << payout << wide("餐饮") << QStringList{"ZC1", "ZC4", "ZC13", "ZC6", "ZC5"};
    QTest::newRow("one small category") << payout << wide("餐饮", "午餐")
                                        << QStringList{"ZC6", "ZC5"};
    // ZC_10 and ZC_100 share a prefix, but each search keeps to its own code and children.
    QTest::newRow("ZC_10 leaves ZC_100 alone") << payout << wide("宠物")
                                               << QStringList{"ZC11", "ZC7"};
    QTest::newRow("ZC_100 leaves ZC_10 alone") << payout << wide("大类百")
                                               << QStringList{"ZC12", "ZC8"};
    // Only the 其他 under the 交通 parent matches, not the one under 餐饮 that ZC13 uses.
    QTest::newRow("same small name under another parent")
        << payout << wide("交通", "其他") << QStringList{"ZC9"};
    // Chosen in the panel, then deleted or renamed in the category or member window.
    QTest::newRow("small category gone") << payout << wide("餐饮", "夜宵") << QStringList{};
    // A name that no longer exists finds nothing instead of falling back to every category.
    QTest::newRow("big category gone") << payout << wide("已删除的大类") << QStringList{};

    EntryQuery::Conditions member = wide();
    member.memberName = "妈妈";
    QTest::newRow("member") << payout << member << QStringList{"ZC4"};
    member.memberName = "O'Neil";
    QTest::newRow("member with a quote") << payout << member << QStringList{"ZC6"};
    member.memberName = "舅舅";
    // An unknown member name likewise finds nothing.
    QTest::newRow("member gone") << payout << member << QStringList{};

    const auto withRemark = [](const QString &remark) {
        EntryQuery::Conditions c = wide();
        c.remark = remark;
        return c;
    };
    // Spaces in the typed remark are dropped before matching, so the keyword matches ZC1's remark.
    QTest::newRow("remark typed with spaces") << payout << withRemark(" 包 子")
                                              << QStringList{"ZC1"};
    // % and _ are matched as plain characters, not as LIKE wildcards.
    QTest::newRow("percent taken literally") << payout << withRemark("%") << QStringList{"ZC4"};
    QTest::newRow("underscore taken literally") << payout << withRemark("_")
                                                << QStringList{"ZC5"};
    QTest::newRow("quote in remark") << payout << withRemark("it's") << QStringList{"ZC6"};

    EntryQuery::Conditions newYear{QDate(2025, 12, 31), QDate(2026, 1, 1), "0", "0", all, all, all, {}};
    // Both ends of the date range are inclusive, so the two entries either side of the year's turn
    // are found.
    QTest::newRow("period across the year") << payout << newYear << QStringList{"ZC6", "ZC5"};
    EntryQuery::Conditions oneDay{QDate(2026, 1, 1), QDate(2026, 1, 1), "0", "0", all, all, all, {}};
    QTest::newRow("one day") << payout << oneDay << QStringList{"ZC6"};

    // ZC1 is booked in the cash, ZC4 on the card; the others in no purse.
    const auto inPurse = [](const QString &purse, const QString &big = all) {
        EntryQuery::Conditions c = wide(big);
        c.purse = purse;
        return c;
    };
    QTest::newRow("purse: cash") << payout << inPurse("ZJ1") << QStringList{"ZC1"};
    QTest::newRow("purse: card") << payout << inPurse("ZJ50") << QStringList{"ZC4"};
    // noPurse selects entries without a purse; an empty purse string puts no limit on the purse.
    QTest::newRow("purse: none given") << payout << inPurse(EntryQuery::noPurse(), "餐饮")
                                       << QStringList{"ZC13", "ZC6", "ZC5"};
    QTest::newRow("purse: any") << payout << inPurse(QString(), "餐饮")
                                << QStringList{"ZC1", "ZC4", "ZC13", "ZC6", "ZC5"};

    const auto income = EntryKind::Income;
    QTest::newRow("income cleared") << income << cleared << QStringList{"SR2", "SR1"};
    EntryQuery::Conditions salary = wide("工资");
    salary.memberName = "爸爸";
    // The income search applies the category and member conditions the same way.
    QTest::newRow("income by category and member") << income << salary << QStringList{"SR1"};
}

void tst_Query::search()
{
    QFETCH(EntryKind, kind);
    QFETCH(EntryQuery::Conditions, conditions);
    QFETCH(QStringList, found);
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    // A card purse ZJ50 is added for ZH_001 and two payouts are placed in purses so the purse rows
    // have data to match.
    home.exec("insert into t_purse (purse_cd, account_cd, purse_name, purse_kind, opening_amt,"
              " opening_date, enabled, sort_order) values ('ZJ50', 'ZH_001', '招行卡', 'CXK', 0,"
              " '2026-01-01', 1, 2)");
    home.exec("update t_payout set purse_cd = 'ZJ1' where payout_no = 'ZC1'");
    home.exec("update t_payout set purse_cd = 'ZJ50' where payout_no = 'ZC4'");
    EntryQuery query(home.context(), kind);
    // Every row must pass check first, since search is meant to follow a passing check.
    QVERIFY(EntryQuery::check(conditions).passed());
    // search yields a result whose value is the statement, which firstColumn then runs.
    QCOMPARE(firstColumn(home, query.search(conditions).value()), found);
    QVERIFY(prompt.messages.isEmpty());
}

void tst_Query::searchRecordsUsage()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    EntryQuery payout(home.context(), EntryKind::Payout);
    EntryQuery::Conditions conditions = wide("餐饮", "午餐");
    conditions.memberName = "妈妈";
    QVERIFY(payout.search(conditions));
    EntryQuery income(home.context(), EntryKind::Income);
    // The income query reuses the payout query's cleared conditions, whose codes are all empty.
    QVERIFY(income.search(payout.cleared()));

    // Rows are joined in rowid order so the string shows the order in which usage was recorded.
    const QString hits = "select group_concat(module_cd || ':' || item_cd, ' ') from"
                         " (select module_cd,item_cd from t_item_hit where account_cd = '我的家庭'"
                         " order by rowid)";
    // Category first, then member; empty codes are counted as well.
    QCOMPARE(home.scalar(hits).toString(), QStringLiteral("6:ZC_0102 6:CY2 5: 5:"));
}

void tst_Query::rememberedConditionsLoseSpaces()
{
    // Spaces are typed into every text field, including the two amounts.
    const EntryQuery::Conditions typed{QDate(2026, 6, 1), QDate(2026, 6, 2), " 1", " 2 0 ",
                                       "餐 饮", " 午餐", "妈 妈", "包 子"};
    const EntryQuery::Conditions kept = EntryQuery::remembered(typed);
    // The expected values drop every space from the end amount, the categories, the member and the
    // remark, while the begin amount keeps its leading space.
    const EntryQuery::Conditions expected{QDate(2026, 6, 1), QDate(2026, 6, 2), " 1", "20",
                                          "餐饮", "午餐", "妈妈", "包子"};
    QVERIFY(kept == expected);
}

void tst_Query::smallCategoryListsByKind()
{
    TestHome home;
    ScriptedPrompt prompt;
    // One meal category of each kind is disabled, so the lists show whether disabled entries are
    // left out.
    home.exec("update t_sys_item set enable_flag = 0 where item_cd in ('ZC_0102','SR_0102')");
    EntryQuery payout(home.context(), EntryKind::Payout);
    EntryQuery income(home.context(), EntryKind::Income);
    const QStringList allMeals{"早餐", "午餐", "晚餐", "买菜", "水果零食"};
    // The expense window ranks after a pick (disabled ones left out) and lists all in table
    // order when the conditions are set from outside; the income window the other way round.
    QCOMPARE(payout.smallNamesForSetting("餐饮"), allMeals);
    QVERIFY(!payout.smallNamesAfterPick("餐饮")->contains("午餐"));
    // After a pick, the disabled meal is dropped, leaving four of the five.
    QCOMPARE(payout.smallNamesAfterPick("餐饮")->size(), 4);
    QCOMPARE(income.smallNamesAfterPick("工资"), QStringList({"基本工资", "奖金", "加班费"}));
    // The income window behaves the other way round: all three after a pick, and two when set from
    // outside.
    QCOMPARE(income.smallNamesForSetting("工资")->size(), 2);
    QVERIFY(payout.bigNames()->contains("餐饮"));
    QVERIFY(!payout.bigNames()->contains("工资"));
    // An unknown name, or a name of the other kind, gives the kind's prefix followed by "_-1".
    QCOMPARE(payout.bigCategoryCode("不存在"), QStringLiteral("ZC_-1"));
    QCOMPARE(income.bigCategoryCode("餐饮"), QStringLiteral("SR_-1"));
}

FINANCE_TEST_OBJECT(tst_Query)
