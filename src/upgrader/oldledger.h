#pragma once

#include "data/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// A ledger file of an older release or of another copy of this program, opened only to be
// read. Rows come back with the columns asked for, in that order, as typed values: text,
// numbers, QDateTime for date columns of the file format that has them, null for no value.
class OldLedger
{
public:
    using Rows = QList<QVariantList>;

    enum class Kind { Jet, Sqlite, Other };

    virtual ~OldLedger() = default;

    virtual QStringList tableNames() const = 0;
    // Tables and columns are matched without regard to case; a missing one is a failure.
    virtual Result<Rows> rows(const QString &table, const QStringList &columns) const = 0;

    bool hasTable(const QString &table) const;
    // Whether the table has the column: a column that later releases added is read only
    // from files that have it.
    bool hasColumn(const QString &table, const QString &column) const;

    // Which reader a file needs, from its first bytes: both kinds end in ".mdb".
    static Kind kindOf(const QString &file);
    // Opens the file for reading; a file that cannot be read or is of no known kind is a
    // failure. Whether it is a ledger is the caller's question (hasTable).
    static Result<std::shared_ptr<OldLedger>> open(const QString &file);

    static QString connectionFailedMessage();
    static QString notALedgerMessage();
};
