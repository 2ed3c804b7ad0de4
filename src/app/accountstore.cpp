/*
 * Reads and changes the rows of t_sys_account through the context's data module, keeping passwords
 * only as PasswordHash hashes. checkLogin verifies the typed password and, when the stored hash
 * asks for it, has storeNewHash write a fresh one. passwordMatches verifies again for an account
 * already known by its code. update renames an account together with the t_sys_item row of the
 * same code, in one write transaction. Database failures come back as Result failures, except in
 * checkLogin, which folds them into its three outcomes, and in storeNewHash, which ignores them.
 */
#include "app/accountstore.h"

#include "data/appcontext.h"
#include "data/passwordhash.h"
#include "data/textrules.h"

#include <QSqlQuery>

AccountStore::AccountStore(AppContext &context) : m_context(context) {}

// Names in account code order; a table without rows gives an empty list.
Result<QStringList> AccountStore::accountNames() const
{
    QSqlQuery query = m_context.data().newQuery();
    const Result<> ran = m_context.data().exeQuery(
        SqlStatement(QStringLiteral("select account_name from t_sys_account order by account_cd")),
        query);
    if (!ran)
        return ran.failure();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

AccountStore::LoginResult AccountStore::checkLogin(const QString &accountName,
                                                   const QString &typedPassword,
                                                   QString *accountCode) const
{
    QSqlQuery query = m_context.data().newQuery();
    const SqlStatement statement(
        QStringLiteral("select account_name,account_pwd,account_cd from t_sys_account"
                       " where account_name = :p1 order by account_cd"),
        {{QStringLiteral(":p1"), accountName}});
    // A failing database reads as an unknown account, as no row could be found.
    if (!m_context.data().queryRefresh(query, statement) || !query.next()
        || query.value(0).toString() != accountName)
        return LoginResult::UnknownAccount;
    // Only the first row in code order is read. The name was compared again in code as well as in
    // SQL, so a row whose name differs from the typed one in any way reads as an unknown account.
    const QString stored = query.value(1).toString();
    if (!PasswordHash::verify(stored, typedPassword))
        return LoginResult::WrongPassword;
    const QString code = query.value(2).toString();
    // The select is closed before storeNewHash writes to the same row.
    query.finish();
    if (PasswordHash::needsRehash(stored))
        storeNewHash(code, typedPassword);
    // accountCode may be null when the caller only wants the outcome.
    if (accountCode)
        *accountCode = code;
    return LoginResult::Success;
}

// A hash made at an older cost is made again at today's while the typed password is at hand,
// so that later logins verify at today's cost. The login does not depend on it: on failure
// the old hash stays and still verifies.
void AccountStore::storeNewHash(const QString &accountCode, const QString &typedPassword) const
{
    // An empty hash means hashing failed; the old hash is then left as it is.
    const QString hash = PasswordHash::hash(typedPassword);
    if (hash.isEmpty())
        return;
    (void)m_context.data().execute(
        SqlStatement(QStringLiteral("update t_sys_account set account_pwd = :hash where account_cd = :code"),
                     {{QStringLiteral(":hash"), hash}, {QStringLiteral(":code"), accountCode}}));
}

// Unlike checkLogin, a failing database comes back here as a failure, not as a mismatch.
Result<bool> AccountStore::passwordMatches(const QString &accountCode,
                                           const QString &typedPassword) const
{
    const Result<QString> stored = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select account_pwd from t_sys_account where account_cd = :code"),
                     {{QStringLiteral(":code"), accountCode}}),
        QString());
    if (!stored)
        return stored.failure();
    return PasswordHash::verify(*stored, typedPassword);
}

Result<QString> AccountStore::accountName(const QString &accountCode) const
{
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select account_name from t_sys_account where account_cd = :code"),
                     {{QStringLiteral(":code"), accountCode}}),
        QString());
}

// The name is compared without spaces, as update stores it. The account given by exceptAccountCode
// is left out, so keeping its own name is no clash.
Result<bool> AccountStore::nameTaken(const QString &name, const QString &exceptAccountCode) const
{
    return m_context.data().IsExists(SqlStatement(
        QStringLiteral("select 1 from t_sys_account where account_name = :name and account_cd <> :code"),
        {{QStringLiteral(":name"), TextRules::withoutSpaces(name)},
         {QStringLiteral(":code"), exceptAccountCode}}));
}

Result<> AccountStore::update(const QString &accountCode, const QString &name,
                              const QString *newPassword)
{
    // Spaces are removed from the code, the name and the new password before anything is written,
    // so the stored hash is of the password without its spaces.
    const QString code = TextRules::withoutSpaces(accountCode);
    const QString cleanName = TextRules::withoutSpaces(name);
    // Every early return below comes before commit, so no statement of a refused update is
    // committed.
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();

    SqlStatement account(QStringLiteral("update t_sys_account set account_name = :p1 where account_cd = :p3"),
                         {{QStringLiteral(":p1"), cleanName}, {QStringLiteral(":p3"), code}});
    if (newPassword) {
        const QString hash = PasswordHash::hash(TextRules::withoutSpaces(*newPassword));
        if (hash.isEmpty())
            return DataModule::databaseFailure();
        // The password variant adds :p2 and keeps :p1 and :p3, so the mirror statement binds the
        // same values either way.
        account = SqlStatement(
            QStringLiteral("update t_sys_account set account_name = :p1,account_pwd = :p2"
                           " where account_cd = :p3"),
            {{QStringLiteral(":p1"), cleanName}, {QStringLiteral(":p2"), hash}, {QStringLiteral(":p3"), code}});
    }
    // The item row with the account's code carries its name as well and is kept equal to it.
    const SqlStatement mirror(QStringLiteral("update t_sys_item set item_name = :p1 where item_cd = :p3"),
                              {{QStringLiteral(":p1"), cleanName}, {QStringLiteral(":p3"), code}});
    QSqlQuery query = m_context.data().newQuery();
    // One query object runs both updates in turn. A failure of either or of the commit gives the
    // caller the generic database failure.
    if (!m_context.data().queryRefresh(query, account)
        || !m_context.data().queryRefresh(query, mirror) || !transaction.commit())
        return DataModule::databaseFailure();
    return {};
}
