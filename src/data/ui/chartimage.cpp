/*
 * Saves a chart image that the caller draws only after a file has been chosen, under a wait
 * cursor, as PNG or BMP.
 */
#include "data/ui/chartimage.h"

#include "data/ui/exporttoexcel.h"
#include "data/ui/prompt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

bool ChartImage::saveAnalyChart(const AppContext &context, const std::function<QImage()> &draw,
                                const QString &proposedName)
{
    Prompt &prompt = Prompt::instance();
    const QString proposed =
        SpreadsheetExport::startFolder(context) + QLatin1Char('/') + proposedName;
    const QString file = SpreadsheetExport::chooseFileToSave(
        QCoreApplication::translate("ChartImage", "保存图表"), proposed,
        QCoreApplication::translate("ChartImage", "PNG 图像 (*.png);;位图文件 (*.bmp)"),
        {QStringLiteral("png"), QStringLiteral("bmp")});
    if (file.isEmpty())
        return false;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QImage image = draw();
    // The suffix is compared without case, so ".BMP" is a bitmap too; any other suffix is written
    // as PNG.
    const bool bitmap = QFileInfo(file).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
    // Written under a temporary name and renamed on success: a failed save leaves nothing.
    // Like the workbooks, the image is the user's alone.
    QSaveFile out(file);
    // The && chain stops at the first failure: a null image never opens the file, and a QSaveFile
    // left uncommitted is discarded.
    const bool saved = !image.isNull() && out.open(QIODevice::WriteOnly)
                       && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                       && image.save(&out, bitmap ? "BMP" : "PNG") && out.commit();
    // The cursor is restored before any error message, so the message does not appear under the
    // wait cursor.
    QApplication::restoreOverrideCursor();
    if (!saved)
        prompt.error(Messages::systemTitle(),
                     QCoreApplication::translate("ChartImage", "保存失败！"));
    return saved;
}
