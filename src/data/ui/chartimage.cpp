#include "data/ui/chartimage.h"

#include "data/ui/prompt.h"
#include "data/ui/exporttoexcel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

bool ChartImage::saveAnalyChart(const AppContext &context, QWidget &chart,
                                const QString &proposedName)
{
    Prompt &prompt = Prompt::instance();
    const QString proposed =
        SpreadsheetExport::startFolder(context) + QLatin1Char('/') + proposedName;
    const QString file = SpreadsheetExport::chooseFileToSave(
        QCoreApplication::translate("ChartImage", "保存图表"), proposed,
        QCoreApplication::translate("ChartImage", "位图文件 (*.bmp)"), QStringLiteral("bmp"));
    if (file.isEmpty())
        return false;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QImage image = chart.grab().toImage();
    // Written under a temporary name and renamed on success: a failed save leaves nothing.
    // Like the workbooks, the image is the user's alone.
    QSaveFile out(file);
    const bool saved = !image.isNull() && out.open(QIODevice::WriteOnly)
                       && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                       && image.save(&out, "BMP") && out.commit();
    QApplication::restoreOverrideCursor();
    if (!saved)
        prompt.error(Messages::systemTitle(),
                     QCoreApplication::translate("ChartImage", "保存失败！"));
    return saved;
}
