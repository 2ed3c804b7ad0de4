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

private:
    Database &m_database;
};
