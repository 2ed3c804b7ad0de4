#pragma once

#include <QString>

// Where the user manual is: beside an installed program in share/moli-finance/manual, or in
// the source tree for a program run from its build folder. Empty when there is none.
namespace Manual {
QString file();
// The manual's page on giving feedback, as an address for the browser; empty without a manual.
QString feedbackPage();
} // namespace Manual
