#pragma once

#include "data/result.h"

#include <QDate>
#include <QString>
#include <QStringList>

class WarnStore;
struct WarnRule;

// The rules a new warning rule is put together by, step by step, before it is stored.
namespace WarnSetup {

// What the chosen category and the typed limit are measured by, and the control to put the
// focus on when they fail.
struct LimitCheck
{
    enum class Field { None, Category, Limit };
    Field field = Field::None;
    QString message;
    double limit = 0;

    bool passed() const { return field == Field::None; }
};

// A category must be chosen and be free of rules, whichever account made them (one rule per
// category); the limit must be a number greater than 0. The failure when the rules cannot be
// read.
Result<LimitCheck> checkCategoryAndLimit(const WarnStore &store, const QString &categoryCode,
                                         const QString &limitText);

// The name offered for a rule on a category made that day: "水电_2024-03-05".
QString suggestedName(const QString &categoryName, const QDate &today);

// How a rule warns: "1" on every evaluation past the limit, "0" only the first time.
QString wayText(const QString &wayFlag);

// The lines that sum up the rule before it is stored.
QStringList summaryLines(const WarnRule &rule);

} // namespace WarnSetup
