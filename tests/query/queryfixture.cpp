/*
 * Fills a TestHome with the data the query tests search: extra expense categories, three members,
 * a second account, twelve payouts and two incomes. addEntries calls addCategories first, so the
 * payouts can use the new category codes. firstColumn runs any SqlStatement on the home's
 * connection and collects the first column as text, and wide builds broad search conditions for
 * the data-driven rows.
 */
#include "queryfixture.h"

#include "common/testhome.h"

#include <QSqlQuery>


// Categories beside the starter tree: ZC_10 with its child ZC_1001, ZC_100 with its child
// ZC_10001 (codes that share their beginnings), and a small category "其他" under two parents.
void QueryFixture::addCategories(TestHome &home)
{
    // Each row is code, name and parent code; the top-level categories ZC_10 and ZC_100 have
    // parent "0".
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

void QueryFixture::addEntries(TestHome &home)
{
    addCategories(home);
    // The doubled quote in the SQL literal stores a member name holding a single apostrophe.
    home.exec("insert into t_sys_family(member_cd,member_name,enable_flag) values"
              " ('CY1','爸爸',1),('CY2','妈妈',1),('CY3','O''Neil',1)");
    // The second account ZH_002 owns ZC3, so a search limited to ZH_001 must leave that entry out.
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
    // Each row binds its seven values to the placeholders in column order; create_date and isauto
    // are the same for every entry.
    for (const QVariantList &row : rows)
        home.exec("insert into t_payout(payout_no,payout_date,payout_account_cd,payout_item_cd,"
                  "payout_amt,payout_obj_cd,payout_remark,create_date,isauto)"
                  " values(?,?,?,?,?,?,?,'2026-06-01 08:00:00','0')",
                  row);
    // One income of each of two income categories, both within the two days the cleared conditions
    // cover.
    home.exec("insert into t_income(income_no,income_date,income_account_cd,income_item_cd,"
              "income_amt,income_obj_cd,income_remark,create_date,isauto) values"
              " ('SR1','2026-06-16','ZH_001','SR_0101',8000,'CY1','六月工资','2026-06-16 09:00:00','0'),"
              " ('SR2','2026-06-17','ZH_001','SR_0201',12,'','利息','2026-06-17 09:00:00','0')");
}

// If the statement fails, the list stays empty; values are read from column 0 only and converted
// to strings.
QStringList QueryFixture::firstColumn(TestHome &home, const SqlStatement &statement)
{
    QSqlQuery query = home.context().data().newQuery();
    QStringList values;
    if (home.context().data().exeQuery(statement, query)) {
        while (query.next())
            values << query.value(0).toString();
    }
    return values;
}

EntryQuery::Conditions QueryFixture::wide(const QString &big, const QString &small)
{
    // The values follow the field order of Conditions; the two "0" strings stand for no amount
    // bounds, as the header says.
    return {QDate(2025, 12, 1), QDate(2026, 6, 30), "0", "0", big, small, all, QString()};
}
