/*
 * Adds the sample month tasks. It takes the first two enabled members, finds the mortgage and
 * salary small categories by their translated names, and inserts one task per plan in one write
 * transaction. Each task's last run is the latest occurrence of its day on or before today, so no
 * date falls due until that day comes round in the next month.
 */
#include "schedule/sampletasks.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/cycleunit.h"
#include "data/database.h"
#include "masterdata/itemstore.h"
#include "schedule/scheduletr.h"
#include "schedule/taskstore.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// The code of a small category, found under its big one.
Result<QString> categoryCode(const ItemStore &items, const QString &type, const QString &big,
                             const QString &small)
{
    // Big categories are listed as the children of "0". A failing lookup ends the search and
    // returns its failure.
    const Result<ItemStore::CodeNames> bigs = items.children(type, QStringLiteral("0"));
    if (!bigs)
        return bigs.failure();
    for (const auto &[bigCode, bigName] : *bigs) {
        if (bigName != big)
            continue;
        const Result<ItemStore::CodeNames> smalls = items.children(type, bigCode);
        if (!smalls)
            return smalls.failure();
        for (const auto &[code, name] : *smalls) {
            if (name == small)
                return code;
        }
    }
    // An empty code, not a failure, when either name is missing, so the caller can leave that plan
    // out.
    return QString();
}

// The last day-of-month `day` on or before today.
QDate lastMonthly(int day, const QDate &today)
{
    // If today is the 3rd and day is 5, the 5th of this month is still ahead, so the 5th of the
    // previous month is returned; on the 5th itself, today is returned.
    const QDate thisMonth(today.year(), today.month(), day);
    return thisMonth <= today ? thisMonth : thisMonth.addMonths(-1);
}

} // namespace

Result<> SampleTasks::add(AppContext &context, int years)
{
    QSqlQuery members(context.database().connection());
    // Only the first two enabled members by rowid become the adults whose salaries are planned;
    // with fewer members there are fewer salary tasks.
    if (!members.exec(QStringLiteral("select member_cd,member_name from t_sys_family"
                                     " where enable_flag = 1 order by rowid limit 2")))
        return DataModule::databaseFailure();
    QStringList adults;
    QStringList adultNames;
    while (members.next()) {
        adults << members.value(0).toString();
        adultNames << members.value(1).toString();
    }
    members.finish();

    const ItemStore items(context);
    const Result<QString> mortgage = categoryCode(items, QStringLiteral("ZC"), ScheduleTr::tr("居住"), ScheduleTr::tr("房租房贷"));
    const Result<QString> salary = categoryCode(items, QStringLiteral("SR"), ScheduleTr::tr("工资"), ScheduleTr::tr("基本工资"));
    if (!mortgage || !salary)
        return DataModule::databaseFailure();

    const QDate today = AppClock::today();
    struct Plan
    {
        QString name;
        QString category;
        QString type;
        double amount;
        int day;
        QString member;
    };
    QList<Plan> plans;
    if (!mortgage->isEmpty())
        plans.append({ScheduleTr::tr("房贷月供"), *mortgage, QStringLiteral("ZC"), 5200, 5, adults.value(0)});
    if (!salary->isEmpty()) {
        // The first adult earns 15000 and a second one 9500, both on the 10th.
        for (int i = 0; i < adults.size(); ++i)
            plans.append({ScheduleTr::tr("工资_%1")
                .arg(adultNames[i]), *salary, QStringLiteral("SR"), i == 0 ? 15000.0 : 9500.0,
                          10, adults[i]});
    }

    // Every plan is inserted inside this one transaction, which is committed only after the last
    // insert succeeds.
    WriteTransaction transaction(context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    const TaskStore store(context);
    for (const Plan &plan : std::as_const(plans)) {
        const QDate lately = lastMonthly(plan.day, today);
        AutoTask task;
        task.name = plan.name;
        task.categoryCode = plan.category;
        task.categoryType = plan.type;
        task.createDate = today.addYears(-years);
        // With years 2 and a last run on the 5th, the task begins on the 5th two years earlier.
        task.begin = lately.addYears(-years);
        task.end = QDate(2999, 12, 31);
        task.lately = lately;
        task.unitCode = CycleUnit::month();
        task.cycDays = 1;
        // Falls back to "ZH_001" when the session has no account code.
        task.accountCode = context.session().accountCode.isEmpty() ? QStringLiteral("ZH_001")
                                                                   : context.session().accountCode;
        task.amount = plan.amount;
        task.memberCode = plan.member;
        if (const Result<bool> stored = store.setAutoer(StoreOperation::Insert, task); !stored)
            return stored.failure();
    }
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return {};
}
