#pragma once

#include "analysis/analysisfilter.h"
#include "data/entrykind.h"

#include <QString>
#include <QStringList>

class QAbstractItemModel;
class TestHome;

// A small ledger for the analysis windows, the same for expenses and incomes (numbers ZC1 …
// or SR1 …, categories T_… of the kind's type T). The span is March to May 2026:
//   1  2026-03-01  宠物 (T_10, big)           100   爸爸
//   2  2026-05-31  猫粮 (T_1001, small)       310   妈妈
//   3  2026-06-01  猫粮                       1000  爸爸     the day after the span
//   4  2026-02-28  宠物                       2000  爸爸     the day before
//   5  2026-04-15  宠物                       5000  爸爸     another account (ZH_002)
//   6  2026-03-31  大类百 (T_100, big)        40    (no name, CY3)
//   7  2026-03-10  其他 under 宠物 (T_1002)   7     (no name, CY4)
//   8  2026-04-10  其他 under 大类百 (T_10002) 9    CY9, no family member
//   9  2026-03-15  百之子 (T_10001)           0.1   none
//   10 2026-03-16  百之子                     0.2   爸爸
//   11 2026-04-20  大类百                     1     O'Neil
// T_100 begins like T_10, and "_" is a LIKE wildcard: a text match would mix them up.
namespace AnalysisFixture {

inline const QString all = QStringLiteral("全部");

void addMembers(TestHome &home);
void addEntries(TestHome &home, EntryKind kind);
// Both kinds with their members.
void fill(TestHome &home);

// March to May 2026 with these names.
AnalysisFilter span(const QString &big = all, const QString &small = all,
                    const QString &member = all);
// The entry number of row n of the table above.
QString number(EntryKind kind, int n);

// The rows of a model as the grid shows them, cells joined by "|".
QStringList shownRows(const QAbstractItemModel &model);

} // namespace AnalysisFixture
