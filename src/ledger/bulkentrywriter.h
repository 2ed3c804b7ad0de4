#pragma once

#include "data/changenotifier.h"
#include "data/result.h"
#include "ledger/entrystore.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <set>
#include <utility>

class AppContext;
struct SqlStatement;

// Writes many entries and usage hits inside the caller's write transaction: the sample ledger
// and the migration of an old ledger write hundreds of thousands of rows, which one statement
// prepared per table makes a matter of seconds. The statements are the entry store's and the
// pick lists' own, so a change of the tables has one place to follow. Entries are numbered on
// from the "ZC" / "SR" sequences; the sequences are moved on and the entries announced by
// finish(), before the caller commits.
class BulkEntryWriter
{
public:
    // Entries not written by the scheduled-entry engine are announced under origin.
    explicit BulkEntryWriter(AppContext &context,
                             ChangeNotifier::Origin origin = ChangeNotifier::Origin::ByHand);
    ~BulkEntryWriter();
    BulkEntryWriter(const BulkEntryWriter &) = delete;
    BulkEntryWriter &operator=(const BulkEntryWriter &) = delete;

    // The number the entry was written under, or the failure of its write.
    Result<QString> add(const NewEntry &entry);
    Result<> addHit(const QString &dialogCode, const QString &itemCode,
                    const QString &accountName, const QDateTime &moment);

    // A row of another table that goes with the entries, its statement prepared once.
    Result<> run(const SqlStatement &statement);

    Result<> finish();

    // What the database said about the last statement that failed, for callers that tell a
    // full disk apart from other failures.
    QSqlError lastError() const { return m_lastError; }

private:
    Result<> run(const SqlStatement &statement, const Failure &otherwise);
    Result<qlonglong> nextValue(EntryKind kind);

    AppContext &m_context;
    ChangeNotifier::Origin m_origin;
    QHash<QString, QSqlQuery> m_prepared; // by statement text
    std::map<EntryKind, qlonglong> m_lastValue;
    std::set<std::pair<EntryKind, bool>> m_written; // kind, automatic
    QSqlError m_lastError;
    QVariant m_cacheSize; // the connection's own, given back when the writer is done
};
