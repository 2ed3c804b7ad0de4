/*
 * Fills a TestHome database for analysis tests with family members, a second account, and the same
 * category tree and entries for both payout and income. Helpers give a filter spanning the same
 * months each time, build entry numbers, and flatten a model into "a|b|c" rows for comparison.
 */
#include "analysisfixture.h"

#include "common/testhome.h"

#include <QAbstractItemModel>

namespace {
QString typeOf(EntryKind kind)
{
    return EntryKinds::typeCode(kind);
}
} // namespace

void AnalysisFixture::addMembers(TestHome &home)
{
    // The members include two with empty names and one whose apostrophe is escaped by doubling it
    // in the SQL literal.
    home.exec("insert into t_sys_family(member_cd,member_name,enable_flag) values"
              " ('CY1','爸爸',1),('CY2','妈妈',1),('CY3','',1),('CY4','',1),('CY5','O''Neil',1)");
    home.exec("insert into t_sys_account(account_cd,account_name) values('ZH_002','邻居')");
}

void AnalysisFixture::addEntries(TestHome &home, EntryKind kind)
{
    const QString t = typeOf(kind);
    const QList<QStringList> categories = {
        {"_10", "宠物", "0"},         {"_100", "大类百", "0"},
        {"_1001", "猫粮", "_10"},     {"_1002", "其他", "_10"},
        {"_10001", "百之子", "_100"}, {"_10002", "其他", "_100"},
    };
    // Each row is code suffix, name and parent suffix, where "0" marks a top-level category.
    // Prefixing the type code keeps the payout and income codes apart, and "其他" appears under two
    // different parents.
    for (const QStringList &row : categories)
        home.exec("insert into t_sys_item(item_cd,item_name,parent_item_cd,item_type_cd,"
                  "enable_flag) values(?,?,?,?,1)",
                  {t + row[0], row[1], row[2] == "0" ? QString("0") : t + row[2], t});

    // row, day, account, category, amount, member
    const QList<QVariantList> entries = {
        {1, "2026-03-01", "ZH_001", "_10", 100.0, "CY1"},
        {2, "2026-05-31", "ZH_001", "_1001", 310.0, "CY2"},
        {3, "2026-06-01", "ZH_001", "_1001", 1000.0, "CY1"},
        {4, "2026-02-28", "ZH_001", "_10", 2000.0, "CY1"},
        {5, "2026-04-15", "ZH_002", "_10", 5000.0, "CY1"},
        {6, "2026-03-31", "ZH_001", "_100", 40.0, "CY3"},
        {7, "2026-03-10", "ZH_001", "_1002", 7.0, "CY4"},
        {8, "2026-04-10", "ZH_001", "_10002", 9.0, "CY9"},
        {9, "2026-03-15", "ZH_001", "_10001", 0.1, ""},
        {10, "2026-03-16", "ZH_001", "_10001", 0.2, "CY1"},
        {11, "2026-04-20", "ZH_001", "_100", 1.0, "CY5"},
    };
    // The entries sit on the edges of the span (2026-02-28 and 2026-06-01 just outside, 2026-03-01
    // and 2026-05-31 just inside). Row 5 belongs to ZH_002. Rows 8 and 9 name a member with no
    // member row and an empty member.
    const QString p = EntryKinds::prefix(kind);
    // The entry number is the type code plus the row, and the category is the type code plus the
    // suffix.
    for (const QVariantList &e : entries)
        home.exec(QString("insert into t_%1(%1_no,%1_date,%1_account_cd,%1_item_cd,%1_amt,"
                          "%1_obj_cd,%1_remark,create_date,isauto)"
                          " values(?,?,?,?,?,?,'','2026-06-01 08:00:00','0')")
                      .arg(p),
                  {number(kind, e[0].toInt()), e[1], e[2], t + e[3].toString(), e[4], e[5]});
}

void AnalysisFixture::fill(TestHome &home)
{
    addMembers(home);
    addEntries(home, EntryKind::Payout);
    addEntries(home, EntryKind::Income);
}

AnalysisFilter AnalysisFixture::span(const QString &big, const QString &small,
                                     const QString &member)
{
    // Every span starts from the same 2026, 3, 2026, 5, so tests differ only in their category and
    // member filters.
    return {2026, 3, 2026, 5, big, small, member};
}

QString AnalysisFixture::number(EntryKind kind, int n)
{
    // For example, row 3 becomes the type code followed by "3".
    return typeOf(kind) + QString::number(n);
}

QStringList AnalysisFixture::shownRows(const QAbstractItemModel &model)
{
    QStringList rows;
    // Each cell is read in its display role, and the cells of a row are joined with "|".
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        rows << cells.join('|');
    }
    return rows;
}
