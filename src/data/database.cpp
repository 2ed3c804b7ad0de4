#include "data/database.h"

#include "data/ledgerfile.h"
#include "data/passwordhash.h"
#include "data/privatefiles.h"
#include "data/schema.h"
#include "data/sqlfunctions.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace {

bool exec(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    return query.exec(statement);
}

int pragmaValue(QSqlDatabase &db, const QString &pragma, bool *ok)
{
    QSqlQuery query(db);
    *ok = query.exec(QStringLiteral("PRAGMA ") + pragma) && query.next();
    return *ok ? query.value(0).toInt() : 0;
}

} // namespace

Database::Database(const QString &connectionName) : m_connectionName(connectionName) {}

Database::~Database()
{
    close();
}

// SQLite's result codes for a file whose content is broken.
Database::OpenStatus Database::failure(const QSqlError &error)
{
    constexpr int corrupt = 11;
    constexpr int notADatabase = 26;
    const int code = error.nativeErrorCode().toInt() & 0xFF; // the primary code
    if (code == corrupt || code == notADatabase)
        return OpenStatus::Damaged;
    m_openError = error.text();
    return OpenStatus::CannotOpen;
}

// What an open file holds. Read on the read-write connection: reading the first page rolls
// back a journal that a crash left beside the ledger, which a read-only look could not do.
// Only files whose header was found to be ours, or empty, get here.
Database::OpenStatus Database::identify(QSqlDatabase &db, bool checkPages, bool *empty)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA page_count")) || !query.next())
        return failure(query.lastError());
    // A file without a single page holds nothing (a first start that was cut off before its
    // ledger was built leaves one): it becomes a new ledger.
    *empty = query.value(0).toInt() == 0;
    if (*empty)
        return OpenStatus::Created;
    bool ok = false;
    const int id = pragmaValue(db, QStringLiteral("application_id"), &ok);
    const int version = ok ? pragmaValue(db, QStringLiteral("user_version"), &ok) : 0;
    if (!ok)
        return failure(db.lastError());
    if (id != applicationId)
        return OpenStatus::NotALedger;
    if (version > schemaVersion)
        return OpenStatus::TooNew;
    // Reading the schema costs the same at any size and finds a damaged first pages now.
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        return failure(query.lastError());
    if (!checkPages)
        return OpenStatus::Opened;
    // Broken pages are found now, not by some statement in the middle of the user's work.
    if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next())
        return failure(query.lastError());
    return query.value(0).toString() == QLatin1String("ok") ? OpenStatus::Opened
                                                            : OpenStatus::Damaged;
}

Database::OpenStatus Database::open(const QString &file, const QString &initialPassword)
{
    close();
    m_file = file;
    m_openError.clear();
    const bool existed = QFileInfo::exists(file);
    const bool checkPages = existed && LedgerFile::needsPageCheck(file);
    if (existed) {
        const OpenStatus found = LedgerFile::inspect(file);
        if (found != OpenStatus::Opened && found != OpenStatus::Created)
            return found;
    } else if (!PrivateFiles::makeFolder(QFileInfo(file).absolutePath())
               || !PrivateFiles::createEmpty(file)) {
        // Made here rather than by SQLite, which would let the umask decide who may read it.
        return OpenStatus::CannotOpen;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    const auto give = [this, existed, &file](OpenStatus status) {
        close();
        if (!existed)
            QFile::remove(file);
        return status;
    };
    if (!db.open())
        return give(failure(db.lastError()));
    bool empty = true;
    const OpenStatus found = identify(db, checkPages, &empty);
    if (found != OpenStatus::Opened && found != OpenStatus::Created)
        return give(found);
    SqlFunctions::registerOn(db);
    exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
    exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));

    if (empty) {
        bool built = false;
        {
            WriteTransaction transaction(*this);
            built = transaction.isActive() && Schema::create(db)
                    && Schema::seed(db, PasswordHash::hash(initialPassword))
                    && transaction.commit();
        } // the guard is done before the connection may be closed below
        if (!built) {
            m_openError = db.lastError().text();
            return give(OpenStatus::CannotOpen);
        }
        m_markedInUse = LedgerFile::markInUse(file);
        return OpenStatus::Created;
    }
    if (!Schema::upgrade(db)) {
        m_openError = db.lastError().text();
        return give(OpenStatus::CannotOpen);
    }
    m_markedInUse = LedgerFile::markInUse(file);
    return OpenStatus::Opened;
}

void Database::close()
{
    m_transactionDepth = 0;
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    if (m_markedInUse && !m_checkPagesAtNextOpen)
        LedgerFile::markClosedCleanly(m_file);
    m_markedInUse = false;
    m_checkPagesAtNextOpen = false;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName)
           && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void Database::afterCommit(std::function<void()> action, const QString &key)
{
    if (m_transactionDepth == 0) {
        action();
        return;
    }
    for (PendingAction &pending : m_pending) {
        if (!key.isEmpty() && pending.key == key) {
            // Held at the shallower level, so that a rollback of the deeper savepoint alone
            // does not drop it.
            pending.level = qMin(pending.level, m_transactionDepth);
            return;
        }
    }
    m_pending.append({m_transactionDepth, key, std::move(action)});
}

void Database::transactionEnded(int level, bool committed)
{
    m_transactionDepth = level;
    if (!committed) {
        m_pending.removeIf([level](const PendingAction &pending) { return pending.level > level; });
        return;
    }
    if (level > 0) {
        // A released savepoint's work now belongs to the transaction around it.
        for (PendingAction &pending : m_pending)
            pending.level = qMin(pending.level, level);
        return;
    }
    const QList<PendingAction> due = std::exchange(m_pending, {});
    for (const PendingAction &pending : due)
        pending.action();
}

WriteTransaction::WriteTransaction(Database &database) : m_database(database)
{
    m_level = m_database.m_transactionDepth;
    const QString statement = m_level == 0
                                  ? QStringLiteral("BEGIN IMMEDIATE")
                                  : QStringLiteral("SAVEPOINT level%1").arg(m_level);
    m_active = run(statement);
    if (m_active)
        ++m_database.m_transactionDepth;
}

WriteTransaction::~WriteTransaction()
{
    if (!m_active)
        return;
    if (m_level == 0) {
        run(QStringLiteral("ROLLBACK"));
    } else {
        run(QStringLiteral("ROLLBACK TO level%1").arg(m_level));
        run(QStringLiteral("RELEASE level%1").arg(m_level));
    }
    m_database.transactionEnded(m_level, false);
}

bool WriteTransaction::commit()
{
    if (!m_active)
        return false;
    const QString statement = m_level == 0 ? QStringLiteral("COMMIT")
                                           : QStringLiteral("RELEASE level%1").arg(m_level);
    if (!run(statement))
        return false; // the destructor rolls back
    m_active = false;
    m_database.transactionEnded(m_level, true);
    return true;
}

bool WriteTransaction::run(const QString &statement)
{
    QSqlDatabase db = m_database.connection();
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    m_lastErrorText = query.lastError().databaseText();
    m_lastErrorCode = query.lastError().nativeErrorCode();
    return false;
}

QSqlError WriteTransaction::lastError() const
{
    return QSqlError(QString(), m_lastErrorText, QSqlError::TransactionError, m_lastErrorCode);
}
