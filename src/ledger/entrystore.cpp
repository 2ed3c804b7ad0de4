/*
 * Writes expense and income entries. setPayout and setIncomme forward to write, which picks
 * insert, update or remove by the operation code. Each builds a parameterised statement whose
 * table and column names come from the kind's prefix, runs it through the context's data layer,
 * and tells the change notifier after the statement succeeds. insert and update first reject a
 * non-finite amount or an invalid date and check any given purse against the session account;
 * insert also draws the entry number from the context's sequence and keeps it in m_lastNumber. The
 * static statement builders are public so that writers of many entries can reuse them.
 */
#include "ledger/entrystore.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/sqlvalues.h"
#include "data/textrules.h"
#include "ledger/ledgertr.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cmath>

namespace {

// Income texts are stored without spaces (a remark keeps its lines); expense texts as given.
// A missing text is stored as empty text, not NULL, so that comparisons with '' hold.
QString stored(EntryKind kind, const QString &text)
{
    // The entry number and the codes also pass through here, so for income they lose their spaces
    // too.
    const QString value = kind == EntryKind::Income
                              ? TextRules::withoutSpaces(text, TextRules::LineBreaks::Keep)
                              : text;
    // A default QString is null and would bind as SQL NULL; the literal "" is empty but not null.
    return value.isNull() ? QStringLiteral("") : value;
}

// No purse is stored as NULL, which every statement reads as "未指定".
QVariant storedPurse(const QString &purseCode)
{
    return SqlValues::textOrNull(purseCode);
}

} // namespace

EntryStore::EntryStore(AppContext &context) : m_context(context) {}

QString EntryStore::writeFailedMessage()
{
    return QCoreApplication::translate("EntryStore",
                                       "数据录入异常，请重启后重新录入或者联系软件开发者！");
}

Result<bool> EntryStore::setPayout(const QString &operation, const QString &number, const QDate &date,
                           const QString &categoryCode, double amount, const QString &memberCode,
                           const QString &remark, const QString &automaticFlag) const
{
    return write(EntryKind::Payout, operation, number, date, categoryCode, amount, memberCode,
                 remark, automaticFlag);
}

Result<bool> EntryStore::setIncomme(const QString &operation, const QString &number, const QDate &date,
                            const QString &categoryCode, double amount, const QString &memberCode,
                            const QString &remark, const QString &automaticFlag) const
{
    return write(EntryKind::Income, operation, number, date, categoryCode, amount, memberCode,
                 remark, automaticFlag);
}

Result<bool> EntryStore::write(EntryKind kind, const QString &operation, const QString &number,
                               const QDate &date, const QString &categoryCode, double amount,
                               const QString &memberCode, const QString &remark,
                               const QString &automaticFlag,
                               const std::optional<QString> &purseCode) const
{
    // Insert gets no purse both for nullopt and for an empty code. Update keeps the optional, so
    // nullopt there leaves the stored purse alone.
    if (operation == QLatin1String("0"))
        return insert(kind, date, categoryCode, amount, memberCode, remark, automaticFlag,
                      purseCode.value_or(QString()));
    if (operation == QLatin1String("1"))
        return update(kind, number, date, amount, memberCode, remark, purseCode);
    if (operation == QLatin1String("2"))
        return remove(kind, number);
    // An unknown operation code gives false without a failure: nothing was written, but nothing
    // went wrong.
    return false;
}

Result<bool> EntryStore::insert(EntryKind kind, const QDate &date, const QString &categoryCode,
                                double amount, const QString &memberCode, const QString &remark,
                                const QString &automaticFlag, const QString &purseCode) const
{
    // An amount that is no number would be stored as NULL or as a meaningless value.
    if (!std::isfinite(amount) || !date.isValid())
        return writeFailure();
    // The empty number matches no stored entry, so the exception for an entry's own purse cannot
    // help. A new booking needs an enabled purse.
    if (const Result<> purse = checkPurse(kind, QString(), purseCode); !purse)
        return purse.failure();
    // Drawn before the write: a failed insert leaves the number used.
    const Result<QString> drawn = m_context.sequence().CreateSequSEQ(EntryKinds::typeCode(kind));
    // If the sequence fails, nothing has been written yet.
    if (!drawn)
        return drawn.failure();
    const QString number = *drawn;

    // The creation time is taken now, and the account is always the session's, not a caller's.
    const NewEntry entry{kind,   date,   AppClock::now(), m_context.session().accountCode,
                         categoryCode, amount, memberCode, remark,
                         automaticFlag, purseCode};
    const SqlStatement statement = insertStatement(entry, number);
    QSqlQuery query = m_context.data().newQuery();
    // m_lastNumber is set only after this succeeds, so after a failed insert lastNumber still
    // gives the previous insert's number.
    if (!m_context.data().queryRefresh(query, statement))
        return writeFailure();
    m_lastNumber = number;
    // Only the flag "1" counts as automatic; any other flag is announced as by hand.
    m_context.changes().entriesWritten(kind, ChangeNotifier::Operation::Inserted,
                                       entry.automatic() ? ChangeNotifier::Origin::Automatic
                                           : ChangeNotifier::Origin::ByHand);
    return true;
}

SqlStatement EntryStore::insertStatement(const NewEntry &entry, const QString &number)
{
    const EntryKind kind = entry.kind;
    // The prefix fills the table name and every column name. With "payout" this gives t_payout,
    // payout_no, payout_date and so on. The date binds as yyyy-MM-dd and the creation time as
    // yyyy-MM-dd HH:mm:ss. The amount and the automatic flag bind as given, not through stored.
    return SqlStatement(
        QStringLiteral("insert into t_%1 (%1_no,%1_date,create_date,%1_account_cd,%1_item_cd,"
                       "%1_amt,%1_obj_cd,%1_remark,isauto,purse_cd)"
                       " values (:p1,:p2,:created,:p4,:p5,:p6,:p7,:p8,:p9,:purse)")
            .arg(EntryKinds::prefix(kind)),
        {{QStringLiteral(":p1"), stored(kind, number)},
         {QStringLiteral(":p2"), entry.date.toString(Qt::ISODate)},
         {QStringLiteral(":created"), entry.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
         {QStringLiteral(":p4"), stored(kind, entry.accountCode)},
         {QStringLiteral(":p5"), stored(kind, entry.categoryCode)},
         {QStringLiteral(":p6"), entry.amount},
         {QStringLiteral(":p7"), stored(kind, entry.memberCode)},
         {QStringLiteral(":p8"), stored(kind, entry.remark)},
         {QStringLiteral(":p9"), entry.automaticFlag},
         {QStringLiteral(":purse"), storedPurse(entry.purseCode)}});
}

SqlStatement EntryStore::reduceStatement(EntryKind kind, const QString &number, double amount,
                                        const QString &remark)
{
    // The number binds as given, without stored, so callers must pass it exactly as it is in the
    // table.
    return SqlStatement(
        QStringLiteral("update t_%1 set %1_amt = :amount, %1_remark = :remark where %1_no = :number")
            .arg(EntryKinds::prefix(kind)),
        {{QStringLiteral(":amount"), amount},
         {QStringLiteral(":remark"), stored(kind, remark)},
         {QStringLiteral(":number"), number}});
}

SqlStatement EntryStore::deleteStatement(EntryKind kind, const QString &number)
{
    return SqlStatement(
        QStringLiteral("delete from t_%1 where %1_no = :p7").arg(EntryKinds::prefix(kind)),
        {{QStringLiteral(":p7"), number}});
}

// The category is never changed here. The row takes the session's account and a new creation time,
// so an edited entry looks freshly entered.
Result<bool> EntryStore::update(EntryKind kind, const QString &number, const QDate &date,
                                double amount, const QString &memberCode,
                                const QString &remark,
                                const std::optional<QString> &purseCode) const
{
    if (!std::isfinite(amount) || !date.isValid())
        return writeFailure();
    // Given the entry's number, checkPurse also accepts the purse the entry already has even when
    // it is disabled.
    if (purseCode) {
        if (const Result<> purse = checkPurse(kind, number, *purseCode); !purse)
            return purse.failure();
    }
    const QString p = EntryKinds::prefix(kind);
    // The SET list comes first, then the optional purse column, then the WHERE clause; append adds
    // text in that order. :p7 is bound here although it is used only in the WHERE added later.
    SqlStatement statement(
        QStringLiteral("update t_%1 set %1_date = :p1,%1_account_cd = :p2,%1_amt = :p3,"
                       "%1_obj_cd = :p4,%1_remark = :p5,create_date = :p6")
            .arg(p),
        {{QStringLiteral(":p1"), date.toString(Qt::ISODate)},
         {QStringLiteral(":p2"), stored(kind, m_context.session().accountCode)},
         {QStringLiteral(":p3"), amount},
         {QStringLiteral(":p4"), stored(kind, memberCode)},
         {QStringLiteral(":p5"), stored(kind, remark)},
         {QStringLiteral(":p6"), AppClock::nowText()},
         {QStringLiteral(":p7"), stored(kind, number)}});
    if (purseCode)
        statement.append(QStringLiteral(",purse_cd = :purse"),
                         {{QStringLiteral(":purse"), storedPurse(*purseCode)}});
    statement.append(QStringLiteral(" where %1_no = :p7").arg(p));
    QSqlQuery query = m_context.data().newQuery();
    // Unlike remove, a run that changed no row counts as a failure here.
    const bool ran = m_context.data().queryRefresh(query, statement);
    // An entry deleted meanwhile (by another window) is not silently "saved".
    if (!ran || query.numRowsAffected() < 1)
        return writeFailure();
    m_context.changes().entriesWritten(kind, ChangeNotifier::Operation::Updated,
                                       ChangeNotifier::Origin::ByHand);
    return true;
}

Result<bool> EntryStore::remove(EntryKind kind, const QString &number) const
{
    const SqlStatement statement = deleteStatement(kind, number);
    QSqlQuery query = m_context.data().newQuery();
    if (!m_context.data().queryRefresh(query, statement))
        return writeFailure();
    // No row removed: false without a failure, as for a number already deleted.
    if (query.numRowsAffected() < 1)
        return false;
    m_context.changes().entriesWritten(kind, ChangeNotifier::Operation::Deleted,
                                       ChangeNotifier::Origin::ByHand);
    return true;
}

QString EntryStore::unknownPurseMessage()
{
    return LedgerTr::tr("所选的资金账户不存在或已停用，请重新选择！");
}

Result<> EntryStore::checkPurse(EntryKind kind, const QString &number,
                                const QString &purseCode) const
{
    // An empty code means no purse, which is always allowed.
    if (purseCode.isEmpty())
        return {};
    // A purse stopped since keeps the entries it has; only new bookings need it enabled.
    const Result<bool> usable = m_context.data().IsExists(SqlStatement(
        QStringLiteral("select 1 from t_purse where purse_cd = :purse and account_cd = :account"
                       " and (enabled = 1 or purse_cd = (select purse_cd from t_%1"
                       " where %1_no = :number))")
            .arg(EntryKinds::prefix(kind)),
        {{QStringLiteral(":purse"), purseCode},
         {QStringLiteral(":account"), m_context.session().accountCode},
         {QStringLiteral(":number"), number}}));
    // A database error passes through as it is; a purse that does not qualify gets the message of
    // unknownPurseMessage.
    if (!usable)
        return usable.failure();
    if (!*usable)
        return Failure{unknownPurseMessage()};
    return {};
}

Result<QString> EntryStore::purseOf(EntryKind kind, const QString &number) const
{
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select purse_cd from t_%1 where %1_no = :number")
                         .arg(EntryKinds::prefix(kind)),
                     {{QStringLiteral(":number"), number}}),
        QString());
}
