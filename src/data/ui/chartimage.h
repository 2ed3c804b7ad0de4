#pragma once

#include <QString>

class AppContext;
class QWidget;

namespace ChartImage {
// Asks for a file name in the export folder (proposing proposedName) and saves the chart as
// it is drawn on screen as a .bmp image. ".bmp" is added when the chosen name lacks it
// (an existing file of that name is replaced only after a Yes).
// False when the user cancelled or the image could not be written ("保存失败！" is shown).
bool saveAnalyChart(const AppContext &context, QWidget &chart, const QString &proposedName);
} // namespace ChartImage
