#pragma once

#include "data/result.h"

class AppContext;

// The scheduled tasks behind the sample ledger's automatic entries: the monthly mortgage on
// the 5th and the two salaries on the 10th, each in step with the entries already written,
// so that the engine goes on from where the sample ends.
namespace SampleTasks {
Result<> add(AppContext &context, int years);
} // namespace SampleTasks
