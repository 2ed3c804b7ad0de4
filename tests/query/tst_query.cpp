#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "query/categorycondition.h"
#include "query/entryquery.h"

#include <QSqlQuery>
#include <QTest>

Q_DECLARE_METATYPE(EntryQuery::Kind)

namespace {

const QString all = QStringLiteral("全部");

// Categories beside the starter tree: ZC_10 with its child ZC_1001, ZC_100 with its child
// ZC_10001 (codes that share their beginnings), and a small category "其他" under two parents.
void addCategories(TestHome &home)
{
    const QList<QStringList> rows = {
        {"ZC_10", "宠物", "0"},        {"ZC_100", "大类百", "0"},
        {"ZC_1001", "猫粮", "ZC_10"},  {"ZC_10001", "百之子", "ZC_100"},
        {"ZC_0106", "其他", "ZC_01"},  {"ZC_0205", "其他", "ZC_02"},
    };
    for (const QStringList &row : rows)
        home.exec("insert into t_sys_item(item_cd,item_name,parent_item_cd,item_type_cd,"
                  "enable_flag) values(?,?,?,'ZC',1)",
                  {row[0], row[1], row[2]});
}

void addEntries(TestHome &home)
{
    addCategories(home);
    home.exec("insert into t_sys_family(member_cd,member_name,enable_flag) values"
              " ('CY1','爸爸',1),('CY2','妈妈',1),('CY3','O''Neil',1)");
    home.exec("insert into t_sys_account(account_cd,account_name) values('ZH_002','邻居')");
    // number, day, account, category, amount, member, remark
    const QList<QVariantList> rows = {
        {"ZC1", "2026-06-16", "ZH_001", "ZC_0101", 30.0, "CY1", "早饭包子"},
        {"ZC2", "2026-06-17", "ZH_001", "ZC_0201", 100.0, "", "地铁"},
        {"ZC3", "2026-06-17", "ZH_002", "ZC_0101", 50.0, "", "邻居的早饭"},
        {"ZC4", "2026-06-15", "ZH_001", "ZC_01", 500.0, "CY2", "100%满意"},
        {"ZC5", "2025-12-31", "ZH_001", "ZC_0102", 20.0, "", "跨年_聚餐"},
        {"ZC6", "2026-01-01", "ZH_001", "ZC_0102", 500.01, "CY3", "it's fine"},
        {"ZC7", "2026-06-10", "ZH_001", "ZC_10", 200.0, "", ""},
        {"ZC8", "2026-06-10", "ZH_001", "ZC_100", 80.0, "", ""},
        {"ZC9", "2026-06-12", "ZH_001", "ZC_0205", 9.0, "", ""},
        {"ZC11", "2026-06-11", "ZH_001", "ZC_1001", 60.0, "", ""},
        {"ZC12", "2026-06-11", "ZH_001", "ZC_10001", 70.0, "", ""},
        {"ZC13", "2026-06-13", "ZH_001", "ZC_0106", 8.0, "", ""},
    };
    for (const QVariantList &row : rows)
        home.exec("insert into t_payout(payout_no,payout_date,payout_account_cd,payout_item_cd,"
                  "payout_amt,payout_obj_cd,payout_remark,create_date,isauto)"
                  " values(?,?,?,?,?,?,?,'2026-06-01 08:00:00','0')",
                  row);
    home.exec("insert into t_income(income_no,income_date,income_account_cd,income_item_cd,"
              "income_amt,income_obj_cd,income_remark,create_date,isauto) values"
              " ('SR1','2026-06-16','ZH_001','SR_0101',8000,'CY1','六月工资','2026-06-16 09:00:00','0'),"
              " ('SR2','2026-06-17','ZH_001','SR_0201',12,'','利息','2026-06-17 09:00:00','0')");
}

QStringList firstColumn(TestHome &home, const SqlStatement &statement)
{
    QSqlQuery query = home.context().data().newQuery();
    QStringList values;
    if (home.context().data().exeQuery(statement, query)) {
        while (query.next())
            values << query.value(0).toString();
    }
    return values;
}

EntryQuery::Conditions wide(const QString &big = all, const QString &small = all)
{
    return {QDate(2025, 12, 1), QDate(2026, 6, 30), "0", "0", big, small, all, QString()};
}

} // namespace

class tst_Query : public QObject
{
    Q_OBJECT
private slots:
    void categoryConditionKeepsToItsFamily_data();
    void categoryConditionKeepsToItsFamily();
    void check_data();
    void check();
    void search_data();
    void search();
    void searchRecordsUsage();
    void rememberedConditionsLoseSpaces();
    void smallCategoryListsByKind();
};

void tst_Query::categoryConditionKeepsToItsFamily_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("selected");
    QTest::newRow("ZC_10") << "ZC_10" << QStringList{"ZC_10", "ZC_1001"};
    QTest::newRow("ZC_100") << "ZC_100" << QStringList{"ZC_100", "ZC_10001"};
    QTest::newRow("small ZC_1001") << "ZC_1001" << QStringList{"ZC_1001"};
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
    const SqlStatement condition = CategoryCondition::forColumn("item_cd", code, "big");
    statement.append(condition.text, condition.values);
    // A second condition in the same statement keeps its own values.
    const SqlStatement any = CategoryCondition::forColumn("item_cd", code, "again");
    statement.append(any.text, any.values);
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
    QTest::newRow("begin amount empty") << day << day << "" << "0" << beginAmount << notANumber;
    QTest::newRow("end amount letters") << day << day << "0" << "5元" << endAmount << notANumber;
    QTest::newRow("begin amount negative") << day << day << "-1" << "10" << beginAmount << negative;
    QTest::newRow("end amount negative") << day << day << "0" << "-0.5" << endAmount << negative;
    QTest::newRow("only a lower bound") << day << day << "100" << "0" << beginAmount << reversed;
    QTest::newRow("range") << day << day << "100" << "500" << none << "";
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
    QTest::addColumn<EntryQuery::Kind>("kind");
    QTest::addColumn<EntryQuery::Conditions>("conditions");
    QTest::addColumn<QStringList>("found");

    const auto payout = EntryQuery::Kind::Payout;
    EntryQuery::Conditions cleared{QDate(2026, 6, 16), QDate(2026, 6, 17), "0", "0", all, all, all, {}};
    QTest::newRow("cleared: yesterday and today of this account")
        << payout << cleared << QStringList{"ZC2", "ZC1"};

    EntryQuery::Conditions amounts = wide();
    amounts.beginAmount = "100";
    amounts.endAmount = " 500 ";
    QTest::newRow("amounts 100 to 500 inclusive") << payout << amounts
                                                  << QStringList{"ZC2", "ZC4", "ZC7"};
    EntryQuery::Conditions upper = wide();
    upper.endAmount = "20";
    QTest::newRow("upper bound only") << payout << upper << QStringList{"ZC13", "ZC9", "ZC5"};

    QTest::newRow("big category with all its small ones")
        << payout << wide("餐饮") << QStringList{"ZC1", "ZC4", "ZC13", "ZC6", "ZC5"};
    QTest::newRow("one small category") << payout << wide("餐饮", "午餐")
                                        << QStringList{"ZC6", "ZC5"};
    QTest::newRow("ZC_10 leaves ZC_100 alone") << payout << wide("宠物")
                                               << QStringList{"ZC11", "ZC7"};
    QTest::newRow("ZC_100 leaves ZC_10 alone") << payout << wide("大类百")
                                               << QStringList{"ZC12", "ZC8"};
    QTest::newRow("same small name under another parent")
        << payout << wide("交通", "其他") << QStringList{"ZC9"};

    EntryQuery::Conditions member = wide();
    member.memberName = "妈妈";
    QTest::newRow("member") << payout << member << QStringList{"ZC4"};
    member.memberName = "O'Neil";
    QTest::newRow("member with a quote") << payout << member << QStringList{"ZC6"};

    const auto withRemark = [](const QString &remark) {
        EntryQuery::Conditions c = wide();
        c.remark = remark;
        return c;
    };
    QTest::newRow("remark typed with spaces") << payout << withRemark(" 包 子")
                                              << QStringList{"ZC1"};
    QTest::newRow("percent taken literally") << payout << withRemark("%") << QStringList{"ZC4"};
    QTest::newRow("underscore taken literally") << payout << withRemark("_")
                                                << QStringList{"ZC5"};
    QTest::newRow("quote in remark") << payout << withRemark("it's") << QStringList{"ZC6"};

    EntryQuery::Conditions newYear{QDate(2025, 12, 31), QDate(2026, 1, 1), "0", "0", all, all, all, {}};
    QTest::newRow("period across the year") << payout << newYear << QStringList{"ZC6", "ZC5"};
    EntryQuery::Conditions oneDay{QDate(2026, 1, 1), QDate(2026, 1, 1), "0", "0", all, all, all, {}};
    QTest::newRow("one day") << payout << oneDay << QStringList{"ZC6"};

    const auto income = EntryQuery::Kind::Income;
    QTest::newRow("income cleared") << income << cleared << QStringList{"SR2", "SR1"};
    EntryQuery::Conditions salary = wide("工资");
    salary.memberName = "爸爸";
    QTest::newRow("income by category and member") << income << salary << QStringList{"SR1"};
}

void tst_Query::search()
{
    QFETCH(EntryQuery::Kind, kind);
    QFETCH(EntryQuery::Conditions, conditions);
    QFETCH(QStringList, found);
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    EntryQuery query(home.context(), kind);
    QVERIFY(EntryQuery::check(conditions).passed());
    QCOMPARE(firstColumn(home, query.search(conditions)), found);
    QVERIFY(prompt.messages.isEmpty());
}

void tst_Query::searchRecordsUsage()
{
    TestHome home;
    ScriptedPrompt prompt;
    addEntries(home);
    EntryQuery payout(home.context(), EntryQuery::Kind::Payout);
    EntryQuery::Conditions conditions = wide("餐饮", "午餐");
    conditions.memberName = "妈妈";
    payout.search(conditions);
    EntryQuery income(home.context(), EntryQuery::Kind::Income);
    income.search(payout.cleared());

    const QString hits = "select group_concat(module_cd || ':' || item_cd, ' ') from"
                         " (select module_cd,item_cd from t_item_hit where account_cd = '我的家庭'"
                         " order by rowid)";
    // Category first, then member; empty codes are counted as well.
    QCOMPARE(home.scalar(hits).toString(), QStringLiteral("6:ZC_0102 6:CY2 5: 5:"));
}

void tst_Query::rememberedConditionsLoseSpaces()
{
    const EntryQuery::Conditions typed{QDate(2026, 6, 1), QDate(2026, 6, 2), " 1", " 2 0 ",
                                       "餐 饮", " 午餐", "妈 妈", "包 子"};
    const EntryQuery::Conditions kept = EntryQuery::remembered(typed);
    const EntryQuery::Conditions expected{QDate(2026, 6, 1), QDate(2026, 6, 2), " 1", "20",
                                          "餐饮", "午餐", "妈妈", "包子"};
    QVERIFY(kept == expected);
}

void tst_Query::smallCategoryListsByKind()
{
    TestHome home;
    ScriptedPrompt prompt;
    home.exec("update t_sys_item set enable_flag = 0 where item_cd in ('ZC_0102','SR_0102')");
    EntryQuery payout(home.context(), EntryQuery::Kind::Payout);
    EntryQuery income(home.context(), EntryQuery::Kind::Income);
    const QStringList allMeals{"早餐", "午餐", "晚餐", "买菜", "水果零食"};
    // The expense window ranks after a pick (disabled ones left out) and lists all in table
    // order when the conditions are set from outside; the income window the other way round.
    QCOMPARE(payout.smallNamesForSetting("餐饮"), allMeals);
    QVERIFY(!payout.smallNamesAfterPick("餐饮").contains("午餐"));
    QCOMPARE(payout.smallNamesAfterPick("餐饮").size(), 4);
    QCOMPARE(income.smallNamesAfterPick("工资"), QStringList({"基本工资", "奖金", "加班费"}));
    QCOMPARE(income.smallNamesForSetting("工资").size(), 2);
    QVERIFY(payout.bigNames().contains("餐饮"));
    QVERIFY(!payout.bigNames().contains("工资"));
    QCOMPARE(payout.bigCategoryCode("不存在"), QStringLiteral("ZC_-1"));
    QCOMPARE(income.bigCategoryCode("餐饮"), QStringLiteral("SR_-1"));
}

QTEST_GUILESS_MAIN(tst_Query)
#include "tst_query.moc"
