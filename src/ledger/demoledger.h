#pragma once

#include "data/result.h"

class AppContext;

// Fills an empty ledger with a realistic household's entries (expenses and incomes, several
// family members, most categories, a few entries a day, amounts a Chinese household of
// today would book) over the given number of years up to today, for screenshots, benchmarks
// and new users who want to look around.
namespace DemoLedger {

// Writes everything in one transaction: on failure nothing is written and the failure says
// why. Refuses a ledger that already holds entries. Family members are made when there are
// none. The entry numbers continue the "ZC" / "SR" sequences, so later entries number on
// after them.
Result<> fill(AppContext &context, int years);

constexpr int maxYears = 30;

} // namespace DemoLedger
