#pragma once

#include "data/result.h"

#include <QString>

class Database;

// Record and file numbers: the sequence name followed by its next counter value, unpadded
// (ZC9, ZC10). Each draw is its own write transaction (or a savepoint of the caller's), so
// two processes never hand out the same number.
class Sequence
{
public:
    explicit Sequence(Database &database);

    // The next number, or the database failure.
    Result<QString> CreateSequSEQ(const QString &sequenceName) const;

    // For writers that number a whole batch inside their own write transaction: the value
    // last drawn (0 when none was), and moving the counter on to the last value they used.
    Result<qlonglong> lastValue(const QString &sequenceName) const;
    Result<> advanceTo(const QString &sequenceName, qlonglong value) const;

private:
    Database &m_database;
};
