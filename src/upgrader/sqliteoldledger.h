#pragma once

#include "upgrader/oldledger.h"

#include <memory>

class QTemporaryDir;

// A SQLite ledger from another copy of this program. It is read from a private copy, never in
// place: a journal that a crash left beside the file holds a transaction that never committed,
// and SQLite can only undo it by writing to the file, which the old ledger must never see; read
// as it lies, the file would give rows that were never committed. The copy, journal and all,
// sits in an owner-only temporary folder, where SQLite undoes the transaction; it is then
// checked page by page before a single row is read.
class SqliteOldLedger final : public OldLedger
{
public:
    SqliteOldLedger();
    ~SqliteOldLedger() override;
    SqliteOldLedger(const SqliteOldLedger &) = delete;
    SqliteOldLedger &operator=(const SqliteOldLedger &) = delete;

    Result<> openFile(const QString &file);

    QStringList tableNames() const override;
    Result<Rows> rows(const QString &table, const QStringList &columns) const override;

private:
    Result<> copyIn(const QString &file, const QString &copy) const;
    Result<> check() const;

    QString m_connectionName;
    std::unique_ptr<QTemporaryDir> m_copyFolder;
};
