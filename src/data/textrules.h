#pragma once

#include <QString>

// Small text rules shared by every dialog.
namespace TextRules {
// Names are stored and looked up with every space removed.
QString withoutSpaces(const QString &text);
// Length as the legacy 8-bit code page counts it: a non-ASCII character counts 2.
int gbkLength(const QString &text);
} // namespace TextRules
