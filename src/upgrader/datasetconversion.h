#pragma once

#include "data/result.h"
#include "upgrader/oldledger.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

struct DataSetPlan;

// The old rows of one data set as the new file stores them.
struct ConvertedSet
{
    int read = 0;       // old rows of the data set's kind
    int badAmounts = 0; // rows left out: their amount cannot be booked
    // Values in the order of the plan's columns; entries in date order.
    QList<QVariantList> rows;
    // The old backup task's schedule, in the order of scheduleColumns(), and its account.
    // The backup task is never among the rows: the new file keeps its own.
    std::optional<QVariantList> backupSchedule;
    QString backupAccount;
};

// Turning old rows into new ones reads and writes no file, so that every row is checked
// before anything is written and each kind of edge row can be tried on its own.
namespace DataSetConversion {

// The old columns a plan reads; the task type only from files that have it. Entries of a
// file whose purses are copied also bring their old number and purse, which convert puts
// after the plan's columns.
QStringList oldColumns(const DataSetPlan &plan, bool fileHasTaskType, bool withPurses = false);
// Where an entry's old number and purse are among its converted values, when read.
constexpr int oldEntryNumberAt = 8;
constexpr int entryPurseAt = 9;
// Whether the plan writes member codes, for which the old file's members are read first.
bool resolvesMembers(const DataSetPlan &plan);
// The columns of a backup task that carry its schedule over.
const QStringList &scheduleColumns();

// rows hold the values of oldColumns; memberCodes map an old task's member (by name, or by
// code in ledgers of this program) to its code. A failure names the row and value that do
// not fit.
Result<ConvertedSet> convert(const DataSetPlan &plan, const QStringList &oldColumns,
                             OldLedger::Rows rows, const QHash<QString, QString> &memberCodes);

} // namespace DataSetConversion
