#pragma once

#include <QString>

class QDate;

// Small text rules shared by every dialog.
namespace TextRules {
enum class LineBreaks { Remove, Keep };
// Names are stored and looked up with every space removed. A multi-line text such as a remark
// keeps its line breaks.
QString withoutSpaces(const QString &text, LineBreaks lineBreaks = LineBreaks::Remove);
// Length as the legacy 8-bit code page counts it: a non-ASCII character counts 2.
int gbkLength(const QString &text);
// A date as every window shows it, whatever the desktop speaks: 2024-03-05.
QString shownDate(const QDate &date);
} // namespace TextRules
