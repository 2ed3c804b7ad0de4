/*
 * Runs a migration from the command line with the same lock and context start as the windowed
 * tool. It then opens the old file, runs Migration with a progress object that prints, and writes
 * out the summary. Each failure writes its text to err and returns 1; success returns 0 after the
 * backup file, the counter count, a line per data set and the success message.
 */
#include "upgrader/upgradercli.h"

#include "data/appcontext.h"
#include "data/singleinstance.h"
#include "data/startfailure.h"
#include "upgrader/migration.h"
#include "upgrader/migrationprogress.h"
#include "upgrader/oldledger.h"
#include "upgrader/programlock.h"
#include "upgrader/upgradercommandline.h"
#include "upgrader/upgradertr.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

// A line per step and per data set; rows are not printed one by one.
class PrintedProgress final : public MigrationProgress
{
public:
    // Holds a reference only, so the stream passed in must outlive this object.
    explicit PrintedProgress(QTextStream &out) : m_out(out) {}

    void showText(const QString &text) override { m_out << text << Qt::endl; }
    void startRange(int count) override { m_out << UpgraderTr::tr("  %1 条")
        .arg(count) << Qt::endl; }
    // Prints nothing, so a set of thousands of rows gives one count line instead of a line per
    // row.
    void advance() override {}

private:
    QTextStream &m_out;
};

} // namespace

namespace UpgraderCli {

int migrate(const UpgraderCommandLine &line, const QString &executableFolder, QTextStream &out,
            QTextStream &err)
{
    // An empty --home value is left to AppPaths to resolve against the executable folder, as the
    // usage text describes.
    const QString home = AppPaths::resolve(line.home(), executableFolder);
    SingleInstance instance(home);
    if (const Result<> locked = ProgramLock::take(instance, home); !locked) {
        err << locked.failure().text << Qt::endl;
        return 1;
    }
    AppContext context(home, QStringLiteral("upgrader"));
    if (const AppContext::StartStatus started = context.start();
        started != AppContext::StartStatus::Ready) {
        err << StartFailure::text(context, started) << Qt::endl;
        return 1;
    }
    const Result<std::shared_ptr<OldLedger>> old =
        Migration::openOldFile(line.from(), context.paths().databaseFile());
    if (!old) {
        // The path is printed under the reason, with the platform's separators.
        err << old.failure().text << Qt::endl << QDir::toNativeSeparators(line.from()) << Qt::endl;
        return 1;
    }
    PrintedProgress progress(out);
    // The first star unwraps the Result and the second the shared pointer; old is declared
    // earlier, so the ledger outlives the migration.
    Migration migration(context, **old);
    const Result<Migration::Summary> summary = migration.run(line.sets(), progress);
    if (!summary) {
        err << summary.failure().text << Qt::endl;
        return 1;
    }
    out << UpgraderTr::tr("迁升前的备份：%1")
        .arg(QDir::toNativeSeparators(summary->backupFile)) << Qt::endl;
    out << UpgraderTr::tr("系统编号：%1 个").arg(summary->counters) << Qt::endl;
    // One line per data set in the summary's order, for example a set read as 12 rows and written
    // as 10 prints both numbers.
    for (const Migration::SetCount &set : summary->sets)
        out << UpgraderTr::tr("%1：读取 %2 条，写入 %3 条")
                   .arg(DataSets::caption(set.set))
                   .arg(set.read)
                   .arg(set.written)
            << Qt::endl;
    out << Migration::succeededMessage() << Qt::endl;
    // The note on what was left out is printed only when it is not empty.
    if (const QString leftOut = Migration::leftOutText(*summary); !leftOut.isEmpty())
        out << leftOut << Qt::endl;
    return 0;
}

} // namespace UpgraderCli
