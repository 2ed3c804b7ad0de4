#pragma once

#include <QString>

#include <functional>

class AppContext;
class QImage;

namespace ChartImage {
// Asks for a file name in the export folder (proposing proposedName) and saves the picture
// that draw() renders: as PNG, or as BMP when the chosen name ends in ".bmp". A name with
// neither extension gets ".png" (an existing file of that name is replaced only after a Yes).
// False when the user cancelled or the image could not be written ("保存失败！" is shown).
bool saveAnalyChart(const AppContext &context, const std::function<QImage()> &draw,
                    const QString &proposedName);
} // namespace ChartImage
