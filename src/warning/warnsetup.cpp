/*
 * Holds the checks and wording used while a new warning rule is put together. It checks the chosen
 * category and the typed limit, offers a name dated today, and turns the finished rule into the
 * summary lines shown before it is stored, using helpers that word the unit and the way of
 * warning.
 */
#include "warning/warnsetup.h"

#include "data/amounts.h"
#include "data/textrules.h"
#include "warning/warningperiod.h"
#include "warning/warningtr.h"
#include "warning/warnstore.h"

#include <QCoreApplication>

namespace {

// A unit code other than day, week or month gives empty text, so the summary line ends at "每".
QString unitPhrase(const QString &unitCode)
{
    if (unitCode == WarningPeriod::day())
        return WarningTr::tr("天执行");
    if (unitCode == WarningPeriod::week())
        return WarningTr::tr("周执行");
    if (unitCode == WarningPeriod::month())
        return WarningTr::tr("月执行");
    return QString();
}
} // namespace

Result<WarnSetup::LimitCheck> WarnSetup::checkCategoryAndLimit(const WarnStore &store,
                                                               const QString &categoryCode,
                                                               const QString &limitText)
{
    using Field = LimitCheck::Field;
    // Without categories there is nothing a rule could watch; a rule on no category would
    // never be listed.
    if (categoryCode.isEmpty())
        return LimitCheck{Field::Category, WarningTr::tr("没有任何数据,请先进行有效设置!")};

    // A store read error comes back as a failure rather than a LimitCheck, so the caller can tell
    // an unreadable store from a rejected input.
    const Result<bool> taken = store.categoryHasRule(categoryCode);
    if (!taken)
        return taken.failure();
    if (*taken)
        return LimitCheck{Field::Category,
                          WarningTr::tr("您已经为该科目计划了任务，不能同时为一个科目设置两个预警")};

    // The category is checked before the limit, and the first failing field decides the message
    // and the focus.
    double limit = 0;
    if (!Amounts::parse(limitText, &limit))
        return LimitCheck{Field::Limit, WarningTr::tr("您输入的金额不是有效的数值，请重新输入！")};
    // Written as !(limit > 0), so every value that does not compare greater than 0 is rejected,
    // NaN included.
    if (!(limit > 0))
        return LimitCheck{Field::Limit, WarningTr::tr("阀值必须大于0，请设置一个正确的值")};
    // Only a passing check carries the parsed limit. Failing checks leave it at 0.
    return LimitCheck{Field::None, QString(), limit};
}

QString WarnSetup::suggestedName(const QString &categoryName, const QDate &today)
{
    return categoryName + QLatin1Char('_') + today.toString(QStringLiteral("yyyy-MM-dd"));
}

QString WarnSetup::wayText(const QString &wayFlag)
{
    // Any flag other than "0" reads as a rule that warns every time.
    return wayFlag == QLatin1String("0") ? WarningTr::tr("科目数据达到阀值后只预警一次")
                                         : WarningTr::tr("科目数据达到阀值后每天都警示提醒");
}

QStringList WarnSetup::summaryLines(const WarnRule &rule)
{
    return {WarningTr::tr("预警名称：") + rule.name,
            WarningTr::tr("预警科目：") + rule.categoryName,
            WarningTr::tr("预警阀值：") + Amounts::money(rule.limit),
            WarningTr::tr("启动日期：") + TextRules::shownDate(rule.begin),
            WarningTr::tr("结束时间：") + TextRules::shownDate(rule.end),
            WarningTr::tr("预警方式：每") + unitPhrase(rule.unitCode),
            WarningTr::tr("预警频次：") + wayText(rule.wayFlag)};
}
