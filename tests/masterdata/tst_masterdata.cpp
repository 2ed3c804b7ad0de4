/*
 * Tests category and family-member storage, and the input checks in front of them, against a
 * ledger database that each test body sets up for itself through TestHome. Tests drive
 * ItemStore::setItem and FamilyStore::setFamily with the action codes they use ("0" adds, "1"
 * edits, "2" deletes). They then read results back with raw SQL, with home.scalar or with the
 * stores' display statements. A ScriptedPrompt is created in each test body, and many tests end by
 * checking it collected no messages. AppClock::setFixed moves the clock so that stamps written on
 * an edit can be told apart from those written on the add.
 */
#include "tst_masterdata.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/appclock.h"
#include "data/picklist.h"
#include "masterdata/categorychecks.h"
#include "masterdata/familystore.h"
#include "masterdata/itemstore.h"
#include "masterdata/memberchecks.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// A ledger without the starter categories and their counters.
void clearCategories(TestHome &home)
{
    // Removes every expense (ZC) and income (SR) category so codes restart from the first number,
    // as categoryCodesFollowTheCounter expects ZC_01 next.
    home.exec("delete from t_sys_item where item_type_cd in ('ZC','SR')");
    // Takes both the top-level counter (seq_type 'ZC_', as failedInsertGivesTheNumberBack reads
    // it) and any other counter whose name begins with the type, so no sub-category counter
    // survives either.
    home.exec("delete from t_sys_seq where seq_type like 'ZC_%' or seq_type like 'SR_%'");
}

// Adds with action "0", an empty code, zero limit and sort, no remark and enabled; an empty return
// means the add failed, so a comparison against an expected code then fails visibly.
QString addCategory(const ItemStore &store, const QString &name, const QString &parent,
                    const QString &type)
{
    QString code;
    if (!store.setItem("0", QString(), name, parent, type, 0, 0, QString(), 1, &code))
        return QString();
    return code;
}

// Collects the first column of every row; a statement that fails to run yields an empty list, so
// the caller's comparison fails rather than the test aborting.
QStringList codesOf(TestHome &home, const SqlStatement &statement)
{
    QSqlQuery query = home.context().data().newQuery();
    QStringList codes;
    if (home.context().data().exeQuery(statement, query)) {
        while (query.next())
            codes << query.value(0).toString();
    }
    return codes;
}

} // namespace

// Top-level codes are the type, an underscore and a number padded to two digits: ZC_09 for the
// ninth, ZC_10 for the tenth, ZC_100 once past two digits. Children append their own two-digit
// number to the parent's code (ZC_01 gives ZC_0101, then ZC_0102). SR counts separately, so it
// starts at SR_01 after a hundred ZC rows.
void tst_MasterData::categoryCodesFollowTheCounter()
{
    TestHome home;
    ScriptedPrompt prompt;
    clearCategories(home);
    ItemStore store(home.context());

    QStringList codes;
    for (int i = 1; i <= 100; ++i)
        codes << addCategory(store, QStringLiteral("大类%1").arg(i), "0", "ZC");
    QCOMPARE(codes.at(0), QStringLiteral("ZC_01"));
    QCOMPARE(codes.at(8), QStringLiteral("ZC_09"));
    QCOMPARE(codes.at(9), QStringLiteral("ZC_10"));
    QCOMPARE(codes.at(99), QStringLiteral("ZC_100"));
    QCOMPARE(addCategory(store, "小类", "ZC_01", "ZC"), QStringLiteral("ZC_0101"));
    QCOMPARE(addCategory(store, "小类二", "ZC_01", "ZC"), QStringLiteral("ZC_0102"));
    QCOMPARE(addCategory(store, "工资", "0", "SR"), QStringLiteral("SR_01"));
    QVERIFY(prompt.messages.isEmpty());

    // The seeded tree continues after its own codes.
    TestHome seeded;
    ItemStore seededStore(seeded.context());
    // Without clearCategories the starter counters are already advanced: the next top-level
    // expense code is ZC_10 and the next child of ZC_01 is ZC_0106.
    QCOMPARE(addCategory(seededStore, "宠物", "0", "ZC"), QStringLiteral("ZC_10"));
    QCOMPARE(addCategory(seededStore, "夜宵", "ZC_01", "ZC"), QStringLiteral("ZC_0106"));
}

// With ZC_0106 already in the table, the next child of ZC_01 is ZC_0107: the taken code is skipped
// instead of the insert failing on the duplicate.
void tst_MasterData::takenCodeIsPassedOver()
{
    TestHome home;
    ScriptedPrompt prompt;
    ItemStore store(home.context());
    // A code that a sub-category counter of another parent produced earlier (or an old file
    // brought in) must not make the insert fail.
    QVERIFY(home.exec("insert into t_sys_item(item_cd,item_name,parent_item_cd,item_type_cd)"
                      " values('ZC_0106','旧数据','ZC_01','ZC')"));
    QCOMPARE(addCategory(store, "夜宵", "ZC_01", "ZC"), QStringLiteral("ZC_0107"));
    QVERIFY(prompt.messages.isEmpty());
}

// The triggers make every insert into the item and family tables abort. Both stores must then fail
// with the generic database-error text, leave the out code alone and leave the ZC_ and CY counters
// as they were. Afterwards the next code is still ZC_10, the one the refused add would have taken.
void tst_MasterData::failedInsertGivesTheNumberBack()
{
    TestHome home;
    ScriptedPrompt prompt;
    QVERIFY(home.exec("create trigger no_new_rows before insert on t_sys_item"
                      " begin select raise(abort, 'refused'); end"));
    QVERIFY(home.exec("create trigger no_new_members before insert on t_sys_family"
                      " begin select raise(abort, 'refused'); end"));
    // group_concat folds both counters into one string, so a change to either one shows up as a
    // difference.
    const QString counters = "select group_concat(seq_type || '=' || curr_value) from t_sys_seq"
                             " where seq_type in ('ZC_','CY')";
    const QString before = home.scalar(counters).toString();
    ItemStore items(home.context());
    // A sentinel value proves that setItem does not write the out parameter when the insert fails.
    QString code = "untouched";
    const Result<bool> item = items.setItem("0", QString(), "宠物", "0", "ZC", 0, 0, QString(), 1, &code);
    QCOMPARE(code, QStringLiteral("untouched"));
    FamilyStore members(home.context());
    const Result<bool> member =
        members.setFamily("0", QString(), "爷爷", "XB_01", "", QDate(1950, 1, 1), "", 1);
    // Compared only after both refused calls, so a counter advanced by either store would be
    // caught.
    QCOMPARE(home.scalar(counters).toString(), before);
    QVERIFY(!item && !member);
    QCOMPARE(item.failure().text, QStringLiteral("数据库异常！请联系软件开发者"));
    QCOMPARE(member.failure().text, QStringLiteral("数据库异常！请联系软件开发者"));
    QVERIFY(prompt.messages.isEmpty());

    // Once writing works again the next codes follow on without a gap.
    QVERIFY(home.exec("drop trigger no_new_rows"));
    QCOMPARE(items.setItem("0", QString(), "宠物", "0", "ZC", 0, 0, QString(), 1, &code), true);
    QCOMPARE(code, QStringLiteral("ZC_10"));
}

// Spaces are removed anywhere in a category name, on add and on edit. An edit stores the limit,
// sort value and remark as given, even with a quote and a percent sign. It also writes the enable
// flag and restamps create_date with the edit time. Action "2" deletes by code alone, and action
// "3" returns false.
void tst_MasterData::categoryNamesLoseTheirSpaces()
{
    TestHome home;
    ScriptedPrompt prompt;
    ItemStore store(home.context());
    const QString code = addCategory(store, " 宠 物 用品", "0", "ZC");
    QCOMPARE(home.scalar("select item_name from t_sys_item where item_cd = ?", {code}).toString(),
             QStringLiteral("宠物用品"));

    // Moving the clock three days past TestHome::defaultNow() makes the stamp written by the edit
    // differ from the one written on add.
    AppClock::setFixed(TestHome::defaultNow().addDays(3));
    QCOMPARE(store.setItem("1", code, "猫 粮", "0", "ZC", 150.5, 0.9, "it's 100%", 0), true);
    QSqlQuery row(home.context().database().connection());
    QVERIFY(row.exec(QStringLiteral("select item_name,max_value,sort_height,item_remark,"
                                    "enable_flag,create_date from t_sys_item where item_cd = '%1'")
                         .arg(code)));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("猫粮"));
    QCOMPARE(row.value(1).toDouble(), 150.5);
    QCOMPARE(row.value(2).toDouble(), 0.9);
    QCOMPARE(row.value(3).toString(), QStringLiteral("it's 100%"));
    QCOMPARE(row.value(4).toInt(), 0);
    // The expected text is the fixed clock's time in yyyy-MM-dd hh:mm:ss form, so create_date
    // keeps the time of day as well as the date.
    QCOMPARE(row.value(5).toString(), QStringLiteral("2026-06-20 10:30:00"));

    QCOMPARE(store.setItem("2", code, QString(), QString(), QString(), 0, 0, QString(), 0), true);
    QCOMPARE(home.scalar("select count(*) from t_sys_item where item_cd = ?", {code}).toInt(), 0);
    QCOMPARE(store.setItem("3", code, "x", "0", "ZC", 0, 0, QString(), 1), false);
    QVERIFY(prompt.messages.isEmpty());
}

// Limit and sort are given as text because the checks parse them. An empty startingName stands for
// the add dialog and a non-empty one for an edit. Rows expecting a clash rely on the seeded ledger
// holding 午餐 under ZC_01 and a top-level expense 交通.
void tst_MasterData::categoryChecks_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("startingName");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");

    // Fields are kept as int so the column needs no enum type registered with QMetaType.
    const int none = int(CategoryCheck::Field::None);
    const int name = int(CategoryCheck::Field::Name);
    const QString noEdit; // empty starting name: the add dialog
    QTest::newRow("new small name") << false << "夜宵" << "ZC_01" << "ZC" << "0" << "0" << noEdit
                                    << none << "";
    QTest::newRow("blank name") << false << "   " << "ZC_01" << "ZC" << "0" << "0" << noEdit
                                << name << "科目类型不能为空，请正确输入！";
    QTest::newRow("small taken under same parent")
        << false << "午餐" << "ZC_01" << "ZC" << "0" << "0" << noEdit << name
        << "您新增的科目午餐已经存在,请重新指定一个科目名称!";
    // The clash is found after spaces are removed from the new name, and the message quotes the
    // stripped name.
    QTest::newRow("taken when spaces are removed")
        << false << "午 餐" << "ZC_01" << "ZC" << "0" << "0" << noEdit << name
        << "您新增的科目午餐已经存在,请重新指定一个科目名称!";
    QTest::newRow("small of same name under other parent")
        << false << "午餐" << "ZC_02" << "ZC" << "0" << "0" << noEdit << none << "";
    // Top-level names are unique only within their type, so the same name is accepted as an income
    // category in the next row.
    QTest::newRow("big taken in same type") << true << "交通" << "0" << "ZC" << "0" << "0"
                                            << noEdit << name
                                            << "您新增的科目交通已经存在,请重新指定一个科目名称!";
    QTest::newRow("big of same name in other type")
        << true << "交通" << "0" << "SR" << "0" << "0" << noEdit << none << "";
    QTest::newRow("small without parent")
        << false << "夜宵" << "" << "ZC" << "0" << "0" << noEdit
        << int(CategoryCheck::Field::Parent) << "请为新增的子科目选择父类型，谢谢！";
    QTest::newRow("without type") << true << "宠物" << "0" << "" << "0" << "0" << noEdit
                                  << int(CategoryCheck::Field::Type)
                                  << "请为新增的子科目指定科目类型，谢谢！";
    QTest::newRow("limit no number") << true << "宠物" << "0" << "ZC" << "12元" << "0" << noEdit
                                     << int(CategoryCheck::Field::Limit)
                                     << "您输入的金额不是有效的数值，请重新输入！";
    // Empty limit text is rejected like any other non-number; it is not read as zero.
    QTest::newRow("limit empty") << true << "宠物" << "0" << "ZC" << "" << "0" << noEdit
                                 << int(CategoryCheck::Field::Limit)
                                 << "您输入的金额不是有效的数值，请重新输入！";
    QTest::newRow("limit decimal") << true << "宠物" << "0" << "ZC" << "99.5" << "0.3" << noEdit
                                   << none << "";
    QTest::newRow("sort no number") << true << "宠物" << "0" << "ZC" << "0" << "高" << noEdit
                                    << int(CategoryCheck::Field::Sort)
                                    << "您输入的排序值不是有效的数值，请重新输入！";
    // An edit may keep its own starting name, but it may not take the name of a sibling under the
    // same parent.
    QTest::newRow("edit keeps its name") << false << "午餐" << "ZC_01" << "ZC" << "0" << "0"
                                         << "午餐" << none << "";
    QTest::newRow("edit takes a sibling's name")
        << false << "晚餐" << "ZC_01" << "ZC" << "0" << "0" << "午餐" << name
        << "您新增的科目晚餐已经存在,请重新指定一个科目名称!";
    QTest::newRow("edit blank name") << false << " " << "ZC_01" << "ZC" << "0" << "0" << "午餐"
                                     << name << "科目类型不能为空，请正确输入！";
}

// The editing flag is derived from whether a starting name was given. For a duplicate,
// existingCode must carry the code of the clashing category.
void tst_MasterData::categoryChecks()
{
    QFETCH(bool, big);
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, type);
    QFETCH(QString, limit);
    QFETCH(QString, sort);
    QFETCH(QString, startingName);
    QFETCH(int, field);
    QFETCH(QString, message);

    TestHome home;
    ScriptedPrompt prompt;
    ItemStore store(home.context());
    CategoryInput input;
    input.bigCategory = big;
    input.name = name;
    input.parentCode = parent;
    input.typeCode = type;
    input.limitText = limit;
    input.sortText = sort;
    input.editing = !startingName.isEmpty();
    input.startingName = startingName;
    // value() is taken directly, so every row assumes the check itself runs without a database
    // failure.
    const CategoryCheck result = CategoryChecks::check(store, input).value();
    QCOMPARE(int(result.field), field);
    QCOMPARE(result.message, message);
    if (message.contains(QStringLiteral("已经存在")))
        QVERIFY(!result.existingCode.isEmpty());
}

// deleteBlocker returns an empty string when deletion is allowed and a refusal text otherwise.
// Booked entries block a small category, and small categories block their parent.
void tst_MasterData::categoryDeleteRules()
{
    TestHome home;
    ScriptedPrompt prompt;
    ItemStore store(home.context());
    // An income entry on the small category SR_0101 (基本工资) of SR_01 (工资).
    QVERIFY(home.exec("insert into t_income(income_no,income_date,income_account_cd,"
                      "income_item_cd,income_amt) values('SR1','2026-06-01','ZH_001','SR_0101',5000)"));
    const QString refusal =
        QStringLiteral("不能删除该科目，因为存在该科目的帐务数据，请先删除该科目下的帐务数据");
    QCOMPARE(store.deleteBlocker("SR_0101"), refusal);
    // Its unused sibling may go; its parent may not while it has small categories.
    QCOMPARE(store.deleteBlocker("SR_0102"), QString());
    const QString parentRefusal =
        QStringLiteral("不能删除该科目，因为该科目下还有子科目，请先删除它的子科目");
    QCOMPARE(store.deleteBlocker("SR_01"), parentRefusal);
    // With its children gone and no entries of its own, SR_02 becomes deletable; this shows the
    // children were what blocked it.
    QVERIFY(home.exec("delete from t_sys_item where parent_item_cd = 'SR_02'"));
    QCOMPARE(store.deleteBlocker("SR_02"), QString());
    // An expense code is looked for among expenses only.
    QVERIFY(home.exec("insert into t_payout(payout_no,payout_date,payout_account_cd,"
                      "payout_item_cd,payout_amt) values('ZC1','2026-06-01','ZH_001','ZC_02',5)"));
    // The expense code ZC_02 is found in t_payout, while SR_0101 was found in t_income, so each
    // type is looked up in its own table.
    QCOMPARE(store.deleteBlocker("ZC_02"), refusal);
    QVERIFY(prompt.messages.isEmpty());
}

// ZC_10, ZC_100 and ZC_10001 share the prefix ZC_10. The big-category filter must return only
// ZC_10 and its own child ZC_1001, not the other family.
void tst_MasterData::bigFilterKeepsToItsOwnFamily()
{
    TestHome home;
    ScriptedPrompt prompt;
    clearCategories(home);
    ItemStore store(home.context());
    // ZC_10 with child ZC_1001, ZC_100 with child ZC_10001; an income family beside them.
    for (int i = 1; i <= 100; ++i)
        addCategory(store, QStringLiteral("大类%1").arg(i), "0", "ZC");
    QCOMPARE(addCategory(store, "十之子", "ZC_10", "ZC"), QStringLiteral("ZC_1001"));
    QCOMPARE(addCategory(store, "百之子", "ZC_100", "ZC"), QStringLiteral("ZC_10001"));
    QCOMPARE(addCategory(store, "收入", "0", "SR"), QStringLiteral("SR_01"));

    ItemStore::Filter filter;
    filter.typeCode = "ZC";
    filter.bigCode = "ZC_10";
    QCOMPARE(codesOf(home, store.displayStatement(filter)),
             QStringList({"ZC_10", "ZC_1001"}));
    // Adding the small code narrows the result to that one category.
    filter.smallCode = "ZC_1001";
    QCOMPARE(codesOf(home, store.displayStatement(filter)), QStringList({"ZC_1001"}));

    ItemStore::Filter byType;
    byType.typeCode = "SR";
    QCOMPARE(codesOf(home, store.displayStatement(byType)), QStringList({"SR_01"}));
    // A default Filter applies no type or parent limit: 100 top-level rows + 2 children + 1 income
    // = 103.
    QCOMPARE(codesOf(home, store.displayStatement(ItemStore::Filter())).size(), 103);
}

// Disabling 早餐 (ZC_0101) through an edit with enable flag 0 drops it from the payout entry pick
// list under ZC_01 while its enabled sibling stays. The display statement still lists it.
void tst_MasterData::disabledCategoryLeavesPickListsOnly()
{
    TestHome home;
    ScriptedPrompt prompt;
    ItemStore store(home.context());
    QCOMPARE(store.setItem("1", "ZC_0101", "早餐", "ZC_01", "ZC", 0, 0, QString(), 0), true);
    const QStringList offered = PickList::names(home.context(), "ZC", PickList::payoutEntryDialog(),
                                                QString(), "ZC_01", "我的家庭")
                                    .value();
    QVERIFY(!offered.contains(QStringLiteral("早餐")));
    QVERIFY(offered.contains(QStringLiteral("午餐")));

    ItemStore::Filter disabledOnly;
    // enabled = 0 selects only disabled rows, while the default Filter also includes them.
    disabledOnly.enabled = 0;
    QCOMPARE(codesOf(home, store.displayStatement(disabledOnly)), QStringList({"ZC_0101"}));
    ItemStore::Filter all;
    QVERIFY(codesOf(home, store.displayStatement(all)).contains(QStringLiteral("ZC_0101")));
}

// Member codes are CY followed by the unpadded counter, so CY1, CY2. The code argument is ignored
// on add. Spaces are removed from name and relation. Birthdays are stored as yyyy-MM-dd, and
// create_date holds only the date part of the clock.
void tst_MasterData::memberCodesAndDates()
{
    TestHome home;
    ScriptedPrompt prompt;
    FamilyStore store(home.context());
    QString first, second;
    QCOMPARE(store.setFamily("0", "ignored", "爸 爸", "XB_01", "父 亲", QDate(1970, 3, 8),
                            "", 1, &first), true);
    QCOMPARE(store.setFamily("0", QString(), "妈妈", "XB_02", "母亲", QDate(1972, 1, 2), "", 1,
                            &second), true);
    QCOMPARE(first, QStringLiteral("CY1"));
    QCOMPARE(second, QStringLiteral("CY2"));

    QSqlQuery row(home.context().database().connection());
    QVERIFY(row.exec("select member_name,member_relation_cd,birthDay,create_date,enable_flag"
                     " from t_sys_family where member_cd = 'CY1'"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("爸爸"));
    QCOMPARE(row.value(1).toString(), QStringLiteral("父亲"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("1970-03-08"));
    // The date part of TestHome::defaultNow(), with no time of day, unlike the category stamp.
    QCOMPARE(row.value(3).toString(), QStringLiteral("2026-06-17"));
    QCOMPARE(row.value(4).toInt(), 1);

    // Every edit sets the creation date to the day of the edit.
    AppClock::setFixed(TestHome::defaultNow().addDays(5));
    // An edit restamps create_date with the day of the edit and writes the enable flag.
    QCOMPARE(store.setFamily("1", "CY1", "爸爸", "XB_01", "父亲", QDate(1970, 3, 8), "", 0), true);
    QCOMPARE(home.scalar("select create_date from t_sys_family where member_cd = 'CY1'").toString(),
             QStringLiteral("2026-06-22"));
    QCOMPARE(home.scalar("select enable_flag from t_sys_family where member_cd = 'CY1'").toInt(), 0);

    // Deleting needs only the action and the code; the other arguments are left empty.
    QCOMPARE(store.setFamily("2", "CY2", QString(), QString(), QString(), QDate(), QString(), 0), true);
    QCOMPARE(home.scalar("select count(*) from t_sys_family").toInt(), 1);
    QVERIFY(prompt.messages.isEmpty());
}

// Length limits count each of the non-Latin characters used here as two units and a Latin letter
// as one. Names allow 20 units, relations 10 and remarks 255, all measured after spaces are
// removed. An empty remembered name stands for the add dialog.
void tst_MasterData::memberChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("remembered"); // empty: the add dialog
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");

    const int none = int(MemberCheck::Field::None);
    const int name = int(MemberCheck::Field::Name);
    const QString tooLong = QStringLiteral("姓名不能超过20个字，请重新输入");
    const QString taken = QStringLiteral("您输入的姓名已经存在列表中了，请指定另外的姓名。");
    // 10 × 2 = 20 fits the name limit, 11 × 2 = 22 does not, and 20 Latin letters are exactly 20.
    QTest::newRow("ten chinese characters") << QString(10, QChar(0x5F20)) << "" << "" << ""
                                            << none << "";
    QTest::newRow("eleven chinese characters") << QString(11, QChar(0x5F20)) << "" << "" << ""
                                               << name << tooLong;
    QTest::newRow("twenty letters") << QString(20, 'a') << "" << "" << "" << none << "";
    // Ten characters with nine spaces between them pass, so spaces are stripped before measuring.
    QTest::newRow("spaces do not count") << "张 张 张 张 张 张 张 张 张 张" << "" << "" << ""
                                         << none << "";
    QTest::newRow("blank name") << "   " << "" << "" << "" << name
                                << "姓名不能为空，请输入有效的姓名";
    QTest::newRow("taken") << "爸爸" << "" << "" << "" << name << taken;
    QTest::newRow("taken but for spaces") << "爸 爸" << "" << "" << "" << name << taken;
    // Five characters plus a space strip to 5 × 2 = 10, which fits; six give 12 and fail.
    QTest::newRow("relation of five") << "小明" << "儿 子的儿子" << "" << "" << none << "";
    QTest::newRow("relation of six") << "小明" << "儿子的儿子们" << "" << "" << int(MemberCheck::Field::Relation)
                                     << "成员关系不能超过10个字，请重新输入";
    // 127 × 2 + 1 = 255 fits; 128 × 2 = 256 is one over.
    QTest::newRow("remark of 255 bytes") << "小明" << "" << QString(127, QChar(0x4E2D)) + "a"
                                         << "" << none << "";
    QTest::newRow("remark of 256 bytes") << "小明" << "" << QString(128, QChar(0x4E2D)) << ""
                                         << int(MemberCheck::Field::Remark)
                                         << "备注不能超过255个字，请重新输入";
    QTest::newRow("edit keeps name") << "爸爸" << "" << "" << "爸爸" << none << "";
    QTest::newRow("edit takes another's name") << "妈妈" << "" << "" << "爸爸" << name << taken;
}

// The two members added first (CY1 and CY2) give the clash rows a name to collide with.
// MemberInput takes name, relation, remark, the editing flag and the remembered name, in that
// order. nameTaken must be true exactly when the taken message is returned.
void tst_MasterData::memberChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, relation);
    QFETCH(QString, remark);
    QFETCH(QString, remembered);
    QFETCH(int, field);
    QFETCH(QString, message);

    TestHome home;
    ScriptedPrompt prompt;
    FamilyStore store(home.context());
    QCOMPARE(store.setFamily("0", QString(), "爸爸", "XB_01", "", QDate(1970, 1, 1), "", 1), true);
    QCOMPARE(store.setFamily("0", QString(), "妈妈", "XB_02", "", QDate(1970, 1, 1), "", 1), true);
    MemberInput input{name, relation, remark, !remembered.isEmpty(), remembered};
    const MemberCheck result = MemberChecks::check(store, input).value();
    QCOMPARE(int(result.field), field);
    QCOMPARE(result.message, message);
    QCOMPARE(result.nameTaken, message.contains(QStringLiteral("已经存在")));
}

// An income row whose income_obj_cd is CY1 blocks deleting CY1; CY2 has no entries and may go.
void tst_MasterData::memberDeleteRules()
{
    TestHome home;
    ScriptedPrompt prompt;
    FamilyStore store(home.context());
    QCOMPARE(store.setFamily("0", QString(), "爸爸", "XB_01", "", QDate(1970, 1, 1), "", 1), true);
    QCOMPARE(store.setFamily("0", QString(), "妈妈", "XB_02", "", QDate(1970, 1, 1), "", 1), true);
    QVERIFY(home.exec("insert into t_income(income_no,income_date,income_account_cd,"
                      "income_item_cd,income_amt,income_obj_cd)"
                      " values('SR1','2026-06-01','ZH_001','SR_01',10,'CY1')"));
    QCOMPARE(store.deleteBlocker("CY1"),
             QStringLiteral("不能删除该成员，因为存在该成员的帐务数据，请先删除该成员下的帐务数据"));
    QCOMPARE(store.deleteBlocker("CY2"), QString());
}

// sexNames offers only the two named sexes. sexCode ignores the leading space and maps empty text
// to XB_00. A member saved with that code shows the unknown name through the display statement's
// sex_name column.
void tst_MasterData::memberSexFallsBackToUnknown()
{
    TestHome home;
    ScriptedPrompt prompt;
    FamilyStore store(home.context());
    QCOMPARE(store.sexNames(), QStringList({"男", "女"}));
    QCOMPARE(store.sexCode(" 女"), QStringLiteral("XB_02"));
    QCOMPARE(store.sexCode(""), QStringLiteral("XB_00"));
    QCOMPARE(store.setFamily("0", QString(), "宝宝", store.sexCode("").value(), "", QDate(2020, 1, 1), "", 1), true);
    QSqlQuery query = home.context().data().newQuery();
    QVERIFY(home.context().data().exeQuery(store.displayStatement(), query).ok());
    QVERIFY(query.next());
    QCOMPARE(query.value("sex_name").toString(), QStringLiteral("未知"));
}

// Search text is matched literally: '_' and '%' act as ordinary characters, not LIKE wildcards. A
// trailing space is ignored, a quote does not break the statement, and 'b finds O'Brien despite
// the case difference. Empty text returns every member.
void tst_MasterData::memberSearchTakesTextLiterally()
{
    TestHome home;
    ScriptedPrompt prompt;
    FamilyStore store(home.context());
    for (const QString name : {"小_明", "小红", "100%先生", "O'Brien"})
        QCOMPARE(store.setFamily("0", QString(), name, "XB_01", "", QDate(2000, 1, 1), "", 1), true);
    // A statement that fails to run yields an empty list, so the comparisons below fail instead of
    // the test aborting.
    const auto found = [&](const QString &text) {
        QStringList names;
        QSqlQuery query = home.context().data().newQuery();
        if (home.context().data().exeQuery(store.displayStatement(text), query)) {
            while (query.next())
                names << query.value("member_name").toString();
        }
        return names;
    };
    QCOMPARE(found("_"), QStringList({"小_明"}));
    QCOMPARE(found("%"), QStringList({"100%先生"}));
    QCOMPARE(found("小 "), QStringList({"小_明", "小红"}));
    QCOMPARE(found("'b"), QStringList({"O'Brien"}));
    QCOMPARE(found("").size(), 4);
}

FINANCE_TEST_OBJECT(tst_MasterData)
