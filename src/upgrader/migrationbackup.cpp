#include "upgrader/migrationbackup.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/inifile.h"
#include "data/ledgerbackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace MigrationBackup {

Result<Made> make(AppContext &context)
{
    QString folder =
        context.settings().GetIniValue(QStringLiteral("fileName"), QStringLiteral("backUpFile"));
    if (folder.trimmed().isEmpty() || folder == IniFile::missingMarker())
        folder = context.paths().defaultBackupFolder();
    const Result<qlonglong> last = context.sequence().lastValue(QStringLiteral("WJ"));
    if (!last)
        return last.failure();
    const qlonglong number = *last + 1;
    const QString target = QDir(folder).filePath(LedgerBackup::fileName(
        AppClock::today(), QStringLiteral("WJ") + QString::number(number),
        QFileInfo(context.database().fileName()).fileName()));
    if (const Result<> copied = LedgerBackup::copyTo(context.database(), target); !copied)
        return Failure{QCoreApplication::translate("MigrationBackup",
                                                   "迁升前备份新数据文件失败，没有迁升任何数据。\n"
                                                   "备份文件夹：%1\n%2")
                           .arg(QDir::toNativeSeparators(folder), copied.failure().text)};
    return Made{target, number};
}

} // namespace MigrationBackup
