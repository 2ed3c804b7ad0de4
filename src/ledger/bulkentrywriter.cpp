#include "ledger/bulkentrywriter.h"

#include "data/amounts.h"
#include "data/appcontext.h"
#include "data/diskspace.h"
#include "data/picklist.h"
#include "data/sqlstatement.h"

#include <QFileInfo>
#include <QSqlError>

namespace {

// Pages a bulk write may keep in memory, in KiB. A write of tens of thousands of entries
// dirties far more pages than the connection's usual cache holds; each page spilled before the
// commit is journalled, synced and written twice, which made such writes several times slower.
constexpr int bulkCacheKiB = 64 * 1024;

} // namespace

BulkEntryWriter::BulkEntryWriter(AppContext &context, ChangeNotifier::Origin origin)
    : m_context(context), m_origin(origin)
{
    QSqlQuery cache = m_context.data().newQuery();
    if (cache.exec(QStringLiteral("PRAGMA cache_size")) && cache.next()) {
        m_cacheSize = cache.value(0);
        cache.finish();
        cache.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(bulkCacheKiB));
    }
}

BulkEntryWriter::~BulkEntryWriter()
{
    if (m_cacheSize.isValid()) {
        QSqlQuery cache = m_context.data().newQuery();
        cache.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_cacheSize.toLongLong()));
    }
}

Result<> BulkEntryWriter::run(const SqlStatement &statement)
{
    return run(statement, DataModule::databaseFailure());
}

Result<> BulkEntryWriter::run(const SqlStatement &statement, const Failure &otherwise)
{
    auto found = m_prepared.find(statement.text);
    if (found == m_prepared.end()) {
        QSqlQuery query = m_context.data().newQuery();
        if (!query.prepare(statement.text)) {
            m_lastError = query.lastError();
            return otherwise;
        }
        found = m_prepared.insert(statement.text, query);
    }
    QSqlQuery &query = *found;
    for (auto it = statement.values.cbegin(); it != statement.values.cend(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec()) {
        m_lastError = query.lastError();
        // A full disk is the one cause the user can mend, so it is named.
        return DiskSpace::failureOf(m_lastError,
                                    QFileInfo(m_context.database().fileName()).absolutePath(),
                                    otherwise);
    }
    return {};
}

Result<qlonglong> BulkEntryWriter::nextValue(EntryKind kind)
{
    auto last = m_lastValue.find(kind);
    if (last == m_lastValue.end()) {
        const Result<qlonglong> stored = m_context.sequence().lastValue(EntryKinds::typeCode(kind));
        if (!stored)
            return stored.failure();
        last = m_lastValue.emplace(kind, *stored).first;
    }
    return ++last->second;
}

Result<QString> BulkEntryWriter::add(const NewEntry &entry)
{
    // The last guard of every bulk writer (imports, migration): no amount an entry dialog
    // would refuse reaches the ledger.
    if (!Amounts::isEntryAmount(entry.amount) || !entry.date.isValid())
        return EntryStore::writeFailure();
    const Result<qlonglong> value = nextValue(entry.kind);
    if (!value)
        return value.failure();
    const QString number = EntryKinds::typeCode(entry.kind) + QString::number(*value);
    if (const Result<> written = run(EntryStore::insertStatement(entry, number),
                                     EntryStore::writeFailure());
        !written)
        return written.failure();
    m_written.insert({entry.kind, entry.automatic()});
    return number;
}

Result<> BulkEntryWriter::addHit(const QString &dialogCode, const QString &itemCode,
                                 const QString &accountName, const QDateTime &moment)
{
    return run(PickList::itemHitStatement(dialogCode, itemCode, accountName, moment));
}

Result<> BulkEntryWriter::finish()
{
    for (const auto &[kind, value] : m_lastValue) {
        if (const Result<> moved = m_context.sequence().advanceTo(EntryKinds::typeCode(kind), value);
            !moved)
            return moved;
    }
    m_lastValue.clear();
    for (const auto &[kind, automatic] : m_written)
        m_context.changes().entriesWritten(kind, ChangeNotifier::Operation::Inserted,
                                           automatic ? ChangeNotifier::Origin::Automatic
                                                     : m_origin);
    m_written.clear();
    m_prepared.clear();
    return {};
}
