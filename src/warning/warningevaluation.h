#pragma once

#include "data/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class AppContext;

// One category over its limit, as the result window lists it.
struct WarningRow
{
    QString name;         // 预警名称
    QString categoryName; // 预警科目
    QString unitName;     // 预警周期
    QString amountText;   // 当前周期总消费额, "￥" + amount
    QString limitText;    // 预警阀值/上周期消费额, "￥" + limit
    QString excessText;   // 预警幅度
    QString modeText;     // 预警模式
    QString message;      // 描叙
    double amount = 0;    // the values behind amountText and limitText, to sort by
    double limit = 0;

    QStringList columns() const;
};

// Compares what the logged-in account booked per category in the current week, month or day
// with a limit: first the account's own rules (t_sys_warn), then every income and every
// expense category without a rule against its own total of last month. Today comes from the
// application clock at each run, so a program left open past midnight evaluates the new
// period. A failing statement costs only its own check: it is reported with the other
// failures and the rest of the run goes on.
class WarningEvaluation
{
public:
    enum class Check { UserRules, IncomeCategories, PayoutCategories };

    struct Outcome
    {
        QList<WarningRow> rows;
        QList<Failure> failures; // each distinct failure once

        void addFailure(const Failure &failure);
    };

    explicit WarningEvaluation(AppContext &context);

    // All three checks in order.
    Outcome financeWarn() const;
    // One check, appending its rows and failures.
    void financeWarning(Check check, Outcome &outcome) const;

    // The account's total of entries booked on exactly that category ("SR" or "ZC" type)
    // dated from begin to end inclusive; 0 when there are none.
    Result<double> getItemAmt(const QString &categoryCode, const QString &typeCode,
                              const QDate &begin, const QDate &end) const;
    Result<> setWarnedFlag(const QString &ruleNumber, int value) const;

    // "本月新增消费类型" for a limit of 0, else the excess over the limit in whole percent,
    // rounded up ("51%").
    static QString excessText(double amount, double limit);

private:
    AppContext &m_context;
};
