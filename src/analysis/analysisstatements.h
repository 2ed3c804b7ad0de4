#pragma once

#include "data/entrykind.h"
#include "data/sqlstatement.h"

#include <QDate>
#include <QString>

// The statements of the analysis windows. Every value is bound; the months come from
// t_sys_months, so a month without a row there is never shown.
namespace AnalysisStatements {

// The entries an analysis counts: one account's, booked from the first to the last day, on a
// category with its own sub-categories and on a member when their codes are given.
struct Entries
{
    EntryKind kind = EntryKind::Payout;
    QString accountCode;
    QDate firstDay;
    QDate lastDay;
    QString itemCode;   // empty: every category
    QString memberCode; // empty: every member
};

// mo ("yyyy-MM"), sum_amt, avg_amt: every month from the first day's to the last day's, in
// order, with the month's total and the total divided by 30; both empty (NULL) in a month
// without entries. The entries' span must be whole months.
SqlStatement byDate(const Entries &entries);

// item_cd, item_name, sum_amt: one row per category of the entries' kind that has entries,
// largest total first. Each category is a row of its own; a small category whose name
// another category of the kind bears too is named with its big category's name beside it.
SqlStatement byItem(const Entries &entries);

// item_name, sum_amt: one row per member name that has entries, largest total first;
// members without a name share the row "其他". Entries of no family member are not counted.
SqlStatement byMember(const Entries &entries);

// year_month, item_name, member_name, sum_amt: the total of each month that has entries, split
// by category when a category is chosen and by member name when a member is chosen (else
// those columns read "全部"), ordered by month, category code and member name.
SqlStatement composite(const Entries &entries);

// year_month, sum_income_amt, sum_payout_amt, balance_amt: each month of the year with the
// incomes and expenses of every account, 0 where there are none, and their difference.
SqlStatement balance(int year);

// The label "其他" of members without a name, and "全部" of a column without a split.
QString otherName();
QString allName();

} // namespace AnalysisStatements
