#pragma once

#include "data/result.h"
#include "data/sqlstatement.h"
#include "data/storeoperation.h"

#include <QDate>
#include <QString>

class AppContext;

// One budget warning rule as the rule list, the edit dialog and the wizard share it.
struct WarnRule
{
    QString number; // "YJ…"
    QString name;
    QString categoryCode;
    QString categoryName;
    QString bigCategoryName; // wizard only
    QString unitCode;        // "ZQ_02" week, "ZQ_03" month ("ZQ_01" day only in migrated data)
    QString unitName;
    double limit = 0;
    QDate begin;
    QDate end;
    QString wayFlag = QStringLiteral("1"); // "1" warn every time, "0" warn once
    QString remark;
};

// Writes and reads the warning rules (t_sys_warn). Every write is one parameterised statement;
// a failure ("数据库异常！请联系软件开发者") leaves nothing written. Writes are announced through
// the context's change notifier.
class WarnStore
{
public:
    explicit WarnStore(AppContext &context);

    // An insert stores the rule under the next "YJ" number (its number is ignored; the new one
    // comes back through newNumber), an update rewrites name, category, dates, account, unit,
    // limit and way of the rule with that number, a delete removes it. The name is stored
    // without spaces and the creation date becomes today.
    Result<bool> setWarn(StoreOperation operation, const WarnRule &rule, const QString &accountCode,
                         const QString &status = QStringLiteral("ZT_01"), int firstWarnFlag = 0,
                         QString *newNumber = nullptr) const;

    // The rule of that number with its category and unit names; an empty rule when it is
    // missing or names a category, unit, status or account that does not exist.
    Result<WarnRule> load(const QString &number) const;

    // Whether any account has a rule on that very category.
    Result<bool> categoryHasRule(const QString &categoryCode) const;

    // The rule list: name, number, category, unit, limit, status, account and creation date of
    // the rules of every account whose category, unit, status and account exist.
    static SqlStatement listStatement();

private:
    AppContext &m_context;
};
