#pragma once

#include <QString>

// Amounts, limits and weights typed by the user: a whole or floating-point number in the C
// notation ("12", "12.5", "1e3"), blanks around it allowed. Infinity and NaN are no numbers.
namespace NumberText {
double read(const QString &text, bool *ok);
// The shortest decimal text that reads back as the same number, never in exponent form
// ("100", "0.1", "12.5", "1500000").
QString shortest(double value);
} // namespace NumberText
