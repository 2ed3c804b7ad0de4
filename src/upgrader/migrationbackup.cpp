#include "upgrader/migrationbackup.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ledgerbackup.h"
#include "data/settingfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace MigrationBackup {

Result<Made> make(AppContext &context)
{
    const QString folder = SettingFolders::backupFolder(context.settings(), context.paths());
    const Result<qlonglong> last = context.sequence().lastValue(QStringLiteral("WJ"));
    if (!last)
        return last.failure();
    // The first number whose name is free: after a restore the counter may lag behind the
    // copies in the folder, and no copy is ever replaced.
    const QString ledgerName = QFileInfo(context.database().fileName()).fileName();
    const auto nameOf = [&](qlonglong number) {
        return QDir(folder).filePath(LedgerBackup::fileName(
            AppClock::today(), QStringLiteral("WJ") + QString::number(number), ledgerName));
    };
    qlonglong number = *last + 1;
    while (QFileInfo::exists(nameOf(number)))
        ++number;
    const QString target = nameOf(number);
    if (const Result<> copied = LedgerBackup::copyTo(context.database(), target); !copied)
        return Failure{QCoreApplication::translate("MigrationBackup",
                                                   "迁升前备份新数据文件失败，没有迁升任何数据。\n"
                                                   "备份文件夹：%1\n%2")
                           .arg(QDir::toNativeSeparators(folder), copied.failure().text)};
    return Made{target, number};
}

} // namespace MigrationBackup
