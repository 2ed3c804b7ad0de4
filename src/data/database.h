#pragma once

#include "data/ledgeridentity.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QSqlError;

// The one connection to the ledger file, kept for the life of the process.
class Database
{
public:
    using OpenStatus = LedgerIdentity::OpenStatus;
    static constexpr int applicationId = LedgerIdentity::applicationId;
    static constexpr int schemaVersion = LedgerIdentity::schemaVersion;

    explicit Database(const QString &connectionName = QStringLiteral("ledger"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file, creating it (schema and seed, with the first account's password hashed
    // from initialPassword) when it does not exist yet or holds nothing at all. A journal
    // left by a crash is rolled back on opening. Only a ledger of ours, an empty file or a
    // new one is ever opened for writing.
    OpenStatus open(const QString &file, const QString &initialPassword);
    void close();
    bool isOpen() const;
    // After a whole ledger was written in one go (a migration), the next open looks at every
    // page even when this run ends cleanly.
    void checkPagesAtNextOpen() { m_checkPagesAtNextOpen = true; }
    QString fileName() const { return m_file; }
    // What SQLite or the system said when open() gave CannotOpen.
    QString openError() const { return m_openError; }

    QSqlDatabase connection() const;

    // Runs action now when no write transaction is open, else once the outermost one commits;
    // a rollback drops the actions queued inside it. An action whose key is already queued is
    // not queued again.
    void afterCommit(std::function<void()> action, const QString &key = QString());

private:
    struct PendingAction
    {
        int level; // the transaction depth it was queued at
        QString key;
        std::function<void()> action;
    };
    void transactionEnded(int level, bool committed);

    OpenStatus identify(QSqlDatabase &db, bool checkPages, bool *empty);
    OpenStatus failure(const QSqlError &error);

    friend class WriteTransaction;
    QString m_connectionName;
    QString m_file;
    QString m_openError;
    bool m_markedInUse = false;
    bool m_checkPagesAtNextOpen = false;
    int m_transactionDepth = 0;
    QList<PendingAction> m_pending;
};

// BEGIN IMMEDIATE on construction, ROLLBACK on destruction unless committed. Nested guards
// become savepoints, so a unit of work can call operations that guard themselves.
class WriteTransaction
{
public:
    explicit WriteTransaction(Database &database);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    // Why the last begin or commit failed (a full disk shows here).
    QSqlError lastError() const;

private:
    bool run(const QString &statement);

    Database &m_database;
    int m_level = 0;
    bool m_active = false;
    QString m_lastErrorText;
    QString m_lastErrorCode;
};
