#pragma once

#include "data/result.h"

#include <QList>

class DataModule;

namespace BalanceYears {
// The years in which any account booked an income or an expense, newest first. Entries whose
// date is no "yyyy-…" text name no year.
Result<QList<int>> of(const DataModule &data);
} // namespace BalanceYears
