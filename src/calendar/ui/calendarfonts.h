#pragma once

#include <QFont>
#include <QString>

// Fonts of the calendar by the family names its look was designed with (宋体, 隶书, 方正姚体,
// Arial Black, Times New Roman); where a family is not installed the nearest installed one
// takes its place, CJK families falling back to the Noto CJK fonts.
namespace CalendarFonts {

QFont pointFont(const QString &family, int pointSize, bool bold = false, bool italic = false);
QFont pixelFont(const QString &family, int pixelSize, bool bold = false, bool italic = false);
// The installed family used for a family name.
QString installedFamily(const QString &family);

} // namespace CalendarFonts
