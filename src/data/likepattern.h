#pragma once

#include <QString>

// Patterns for "like ... escape '\'" that find typed text literally: a % or _ the user typed
// is a character to look for, not a wildcard.
namespace LikePattern {
// "%text%" with \, % and _ escaped by a backslash.
QString containing(const QString &text);
} // namespace LikePattern
