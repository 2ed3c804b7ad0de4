#pragma once

#include "schedule/autotask.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A new entry task as the task wizard puts it together page by page: the columns it will be
// stored with, and what the pages show besides.
struct TaskPlan
{
    AutoTask task; // name, category, amount, member, remark, unit, schedule and dates
    QString bigCategoryName;
    QString memberName; // empty when the household has no members
    QString purseName; // as the purse list showed it: "未指定" for none
    bool pauses = false; // a day task that runs some days and pauses others
};

// The rules a new entry task is put together by before it is stored.
namespace TaskSetup {

// The member code of a task that belongs to no member.
inline QString noMember() { return QStringLiteral("CY00"); }

// Why a typed amount cannot be a task's: no number, or not above 0; empty text when it can,
// and then amount holds it.
QString amountProblem(const QString &text, double *amount);

// The name offered for a task: "房租_2024-03-05----爸爸", the category, the day it is made and
// the member it is for.
QString suggestedName(const QString &categoryName, const QDate &today, const QString &memberName);

// The lines that sum up the task before it is stored.
QStringList summaryLines(const TaskPlan &plan);

// The task stored for the plan: made today by the account, both statuses new, last run the
// day before it begins, so that a day task first runs on its first day; without a member it
// is the household's (noMember).
AutoTask newTask(const TaskPlan &plan, const QString &accountCode, const QDate &today);

} // namespace TaskSetup
