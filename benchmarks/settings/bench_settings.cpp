// Backup and restore of a household's thirty years of entries, each with its checks: the backup
// with its check, the restore with the check of the chosen file, the backup of the
// ledger it replaces, the replacement and the reopening.

#include "common/benchmarkledger.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ledgerbackup.h"
#include "data/ledgerrestore.h"
#include "ledger/demoledger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Ledger : BenchmarkLedger
{
    QString backup;
};

Ledger *ledger = nullptr;

bool buildLedger()
{
    ledger = new Ledger;
    if (!ledger->openSample())
        return false;
    ledger->backup = ledger->dir.filePath(QStringLiteral("chosen/thirty-years.mdb"));
    return bool(LedgerBackup::copyTo(ledger->context->database(), ledger->backup));
}

void BM_Backup(benchmark::State &state)
{
    const QString target = ledger->dir.filePath(QStringLiteral("back/copy.mdb"));
    for (auto _ : state) {
        // A backup never replaces a file: each round's copy takes the last one's place.
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        if (const Result<> copied = LedgerBackup::copyTo(ledger->context->database(), target); !copied) {
            state.SkipWithError(qPrintable(copied.failure().text));
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
}

void BM_Restore(benchmark::State &state)
{
    const QString kept = ledger->dir.filePath(QStringLiteral("kept"));
    for (auto _ : state) {
        if (!LedgerRestore::restore(*ledger->context, ledger->backup, kept)) {
            state.SkipWithError("restore failed");
            break;
        }
        state.PauseTiming();
        QDir(kept).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(QFileInfo(ledger->backup).size());
}

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!buildLedger())
        return 1;
    ledger->describe();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete ledger;
    return 0;
}
