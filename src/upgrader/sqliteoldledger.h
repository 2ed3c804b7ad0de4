#pragma once

#include "upgrader/oldledger.h"

// A SQLite ledger from another copy of this program, opened read-only and immutable: SQLite
// then neither writes nor even rolls back a journal left beside it, so the file and its
// folder stay exactly as they were.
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
    QString m_connectionName;
};
