#include "data/database.h"

#include "data/passwordhash.h"
#include "data/schema.h"
#include "data/sqlfunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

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

Database::OpenStatus Database::inspect(const QString &file)
{
    const QString name = QStringLiteral("inspect-") + QString::number(quintptr(&file));
    OpenStatus status = OpenStatus::CannotOpen;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (QFileInfo::exists(file) && db.open()) {
            bool ok = false;
            const int id = pragmaValue(db, QStringLiteral("application_id"), &ok);
            const int version = ok ? pragmaValue(db, QStringLiteral("user_version"), &ok) : 0;
            if (!ok || id != applicationId)
                status = OpenStatus::NotALedger;
            else if (version > schemaVersion)
                status = OpenStatus::TooNew;
            else
                status = OpenStatus::Opened;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return status;
}

Database::OpenStatus Database::open(const QString &file, const QString &initialPassword)
{
    close();
    m_file = file;
    const bool isNew = !QFileInfo::exists(file);
    if (isNew && !QDir().mkpath(QFileInfo(file).absolutePath()))
        return OpenStatus::CannotOpen;
    if (!isNew) {
        const OpenStatus status = inspect(file);
        if (status != OpenStatus::Opened)
            return status;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        close();
        return OpenStatus::CannotOpen;
    }
    SqlFunctions::registerOn(db);
    exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
    exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));

    if (isNew) {
        WriteTransaction transaction(*this);
        const bool built = transaction.isActive() && Schema::create(db)
                           && Schema::seed(db, PasswordHash::hash(initialPassword))
                           && transaction.commit();
        if (!built) {
            close();
            QFile::remove(file);
            return OpenStatus::CannotOpen;
        }
        return OpenStatus::Created;
    }
    if (!Schema::upgrade(db)) {
        close();
        return OpenStatus::CannotOpen;
    }
    return OpenStatus::Opened;
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_transactionDepth = 0;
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
    --m_database.m_transactionDepth;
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
    --m_database.m_transactionDepth;
    return true;
}

bool WriteTransaction::run(const QString &statement)
{
    QSqlDatabase db = m_database.connection();
    return db.isOpen() && exec(db, statement);
}
