/*
 * Times the migration of an old ledger file into a freshly started program folder. The old file,
 * with a household and 40,000 entries, is written once outside the loop. Each of the three
 * iterations starts a new AppContext in its own temporary folder without timing it, then times
 * opening the old file and running Migration over every data set with a CountedProgress. The
 * context is reset, also untimed, before the next round.
 */
#include "data/appcontext.h"
#include "oldledgerfixture.h"
#include "upgrader/migration.h"
#include "upgrader/migrationprogress.h"
#include "upgrader/oldledger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 40000;

// Counts steps as the progress window would see them, so the cost of reporting is measured.
class CountedProgress final : public MigrationProgress
{
public:
    void showText(const QString &) override {}
    void startRange(int) override {}
    // Only advance does any work; the text and the range are dropped.
    void advance() override { ++steps; }
    int steps = 0;
};

// An old ledger of 40,000 entries and a small household, migrated with every data set into
// a fresh program folder, backup included.
void BM_MigrateFortyThousandEntries(benchmark::State &state)
{
    QTemporaryDir oldFolder;
    const QString oldFile = oldFolder.filePath(QStringLiteral("old.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
        old.fillEntries(kEntries);
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        // The run number gives each context a different name.
        auto context = std::make_unique<AppContext>(home.path(), QStringLiteral("bench-%1").arg(++run));
        if (context->start() != AppContext::StartStatus::Ready) {
            state.SkipWithError("the new ledger could not be made");
            return;
        }
        state.ResumeTiming();
        const Result<std::shared_ptr<OldLedger>> old =
            Migration::openOldFile(oldFile, context->paths().databaseFile());
        CountedProgress progress;
        // A failed open is turned into the summary's failure, so both cases end at the same skip.
        const Result<Migration::Summary> summary =
            old ? Migration(*context, **old).run(DataSets::all(), progress)
                : Result<Migration::Summary>(old.failure());
        if (!summary) {
            state.SkipWithError(qPrintable(summary.failure().text));
            return;
        }
        benchmark::DoNotOptimize(progress.steps);
        state.PauseTiming();
        context.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MigrateFortyThousandEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
