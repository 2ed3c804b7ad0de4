/*
 * Builds the SQL text and named bind values for list and display queries, chosen by key in
 * getSqlStr. Month windows come from the settings file: the hit history ranks pick lists, and the
 * display periods bound entry lists. The :p1 to :p4 placeholders are left for callers to bind;
 * only :hitMonths, :beginDate and :endDate are bound here.
 */
#include "data/sqlcatalogue.h"

#include "data/appclock.h"
#include "data/inifile.h"

namespace {

// Usage hits of one dialog and account in the last months, per item.
QString hitCountSubquery()
{
    // Gives one count per item, so the outer query can left join it as b on item_cd; :hitMonths
    // bounds how far back a hit still counts.
    return QStringLiteral("(select item_cd,count(1) as hit_cnt from t_item_hit"
                          "   where month_diff(hit_date, app_now()) between 0 and :hitMonths"
                          "     and module_cd = :p1 and account_cd = :p2"
                          "   group by item_cd) b");
}

} // namespace

SqlCatalogue::SqlCatalogue(const IniFile &settings) : m_settings(settings) {}

int SqlCatalogue::hitHistoryMonths() const
{
    const int months = m_settings.readInt(QStringLiteral("hit"), QStringLiteral("hitCyc"), 6);
    // A negative setting falls back to 6; a setting of 0 keeps only the hits for which month_diff
    // gives 0.
    return months >= 0 ? months : 6;
}

int SqlCatalogue::displayMonths(const QString &displayKey) const
{
    const int months = m_settings.readInt(QStringLiteral("DisplayCyc"), displayKey, 1);
    // Values below 1 become 1, so a window always covers at least the current month.
    return months >= 1 ? months : 1;
}

QPair<QDate, QDate> SqlCatalogue::displayRange(int months, const QDate &today)
{
    // The range is made of whole months: with months 3 and today in May, first is 1 March and last
    // is the day before 1 June, the final day of May.
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate first = monthStart.addMonths(-(months - 1));
    const QDate last = monthStart.addMonths(1).addDays(-1);
    return {first, last};
}

QString SqlCatalogue::entryListSelect(const QString &kind)
{
    // %1 is the entry kind, so payout gives t_payout, payout_no, payout_date and so on. The item
    // name reads parent-->child when the item has a parent, and the item's own name otherwise.
    // Every join is a left join, so an entry with no matching item, member, account or purse is
    // still listed, with nulls in those columns.
    return QStringLiteral(
               "select a.%1_no as %1_no,a.create_date as create_date,a.%1_date as %1_date,"
               "iif(b.parent_item_name is null,b.item_name,b.parent_item_name||'-->'||b.item_name)"
               " as full_item_name,a.%1_amt as %1_amt,d.member_name as member_name,"
               "e.account_name as item_name,a.%1_remark as %1_remark,p.purse_name as purse_name"
               "  from t_%1 a"
               "  left join (select b.item_cd,b.item_name,c.item_name as parent_item_name"
               "               from t_sys_item b"
               "               left join t_sys_item c on b.parent_item_cd = c.item_cd) b"
               "    on a.%1_item_cd = b.item_cd"
               "  left join t_sys_family d on a.%1_obj_cd = d.member_cd"
               "  left join t_sys_account e on a.%1_account_cd = e.account_cd"
               // By the primary key: one look-up per listed row.
               "  left join t_purse p on a.purse_cd = p.purse_cd")
        .arg(kind);
}

SqlStatement SqlCatalogue::displayStatement(const QString &kind, const QString &displayKey,
                                            bool ordered) const
{
    const auto range = displayRange(displayMonths(displayKey), AppClock::today());
    // Both bounds are bound as ISO date text, and between includes them, so entries dated on the
    // first or the last day are listed.
    SqlStatement statement(entryListSelect(kind)
                               + QStringLiteral(" where a.%1_date between :beginDate and :endDate")
                                     .arg(kind),
                           {{QStringLiteral(":beginDate"), range.first.toString(Qt::ISODate)},
                            {QStringLiteral(":endDate"), range.second.toString(Qt::ISODate)}});
    // Newest date first; within one date, the most recently created entry first.
    if (ordered)
        statement.append(QStringLiteral(" order by a.%1_date desc,a.create_date desc").arg(kind));
    return statement;
}

SqlStatement SqlCatalogue::getSqlStr(const QString &key) const
{
    // Keys are compared in turn, and an unknown key falls through to the empty statement at the
    // end.
    if (key == QLatin1String("itemTypeList"))
        return SqlStatement(QStringLiteral("select item_type_name from t_sys_item_type"
                                           " where item_type_cd in ('SR','ZC')"));
    if (key == QLatin1String("sexList"))
        return SqlStatement(QStringLiteral("select item_name from t_sys_item where item_type_cd = 'XB'"));
    if (key == QLatin1String("familyDisplay"))
        return SqlStatement(QStringLiteral(
            "select a.member_cd,a.member_name,a.create_date,a.member_relation_cd,a.sex_cd,"
            "iif(b.item_name is null,'未知',b.item_name) as sex_name,a.birthday,a.enable_flag,"
            "iif(a.enable_flag=1,'启用','禁用') as enable_name,a.remark"
            "  from t_sys_family a"
            "  left join t_sys_item b on a.sex_cd = b.item_cd"
            " where 1 = 1"));
    if (key == QLatin1String("itemListFull"))
        return SqlStatement(QStringLiteral(
            "select item_name from t_sys_item a where item_type_cd in ('SR','ZC')"));
    if (key == QLatin1String("itemDisplay"))
        return SqlStatement(QStringLiteral(
            "select b.item_cd,b.item_name,b.parent_item_cd,c.item_name as parent_item_name,"
            "b.item_type_cd,d.item_type_name,jet_str(b.max_value) as max_value_text,"
            "b.sort_height,b.item_remark,iif(e.item_cd is null,'否','是') as is_auto,"
            "b.max_value,b.create_date,iif(b.enable_flag = 1,'启用','禁用') as enable_name"
            "  from (select * from t_sys_item where item_type_cd in ('SR','ZC')) b"
            "  left join t_sys_item c on b.parent_item_cd = c.item_cd"
            "  left join t_sys_item_type d on b.item_type_cd = d.item_type_cd"
            "  left join (select distinct item_cd from t_sys_autoer) e on b.item_cd = e.item_cd"
            " where 1 = 1"));
    // Through the left join, members with no hits in the window are still listed, with a null
    // hit_cnt.
    if (key == QLatin1String("familyList"))
        return SqlStatement(QStringLiteral("select member_name,a.member_cd from t_sys_family a"
                                           "  left join ")
                                + hitCountSubquery()
                                + QStringLiteral("    on a.member_cd = b.item_cd"
                                                 " where a.enable_flag = 1"
                                                 " order by b.hit_cnt desc"),
                            {{QStringLiteral(":hitMonths"), hitHistoryMonths()}});
    // Hits and sort_height count half each. For an item with no hits the sum is null, as
    // arithmetic on null is in SQL, so only items that were hit get a numeric score.
    if (key == QLatin1String("itemList"))
        return SqlStatement(QStringLiteral("select item_name from t_sys_item a"
                                           "  left join ")
                                + hitCountSubquery()
                                + QStringLiteral(
                                    "    on a.item_cd = b.item_cd"
                                    " where a.item_type_cd = :p3 and a.parent_item_cd = :p4"
                                    "   and a.enable_flag = 1"
                                    " order by b.hit_cnt*0.5 + a.sort_height*0.5 desc"),
                            {{QStringLiteral(":hitMonths"), hitHistoryMonths()}});
    // payoutDisplay is the only entry list left unordered. Each key reads its own DisplayCyc
    // setting, so Payout and payoutQuery can span different numbers of months.
    if (key == QLatin1String("payoutDisplay"))
        return displayStatement(QStringLiteral("payout"), QStringLiteral("Payout"), false);
    if (key == QLatin1String("payoutQuery"))
        return displayStatement(QStringLiteral("payout"), QStringLiteral("payoutQuery"), true);
    if (key == QLatin1String("incomeDisplay"))
        return displayStatement(QStringLiteral("income"), QStringLiteral("income"), true);
    if (key == QLatin1String("incomeQuery"))
        return displayStatement(QStringLiteral("income"), QStringLiteral("incomeQuery"), true);
    return {};
}
