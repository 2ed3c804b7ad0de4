#pragma once

#include "data/result.h"

#include <QString>
#include <QStringList>

class AppContext;

// The accounts (independent ledgers) a person logs in to. Passwords are compared against
// their stored hashes; the clear text is never stored.
class AccountStore
{
public:
    explicit AccountStore(AppContext &context);

    enum class LoginResult { Success, UnknownAccount, WrongPassword };

    Result<QStringList> accountNames() const;

    // Checks the name (exact, case-sensitive) and the password as typed. On success the
    // code of the account is written to accountCode, and a password hash of an older cost is
    // replaced by one of today's.
    LoginResult checkLogin(const QString &accountName, const QString &typedPassword,
                           QString *accountCode) const;
    // The typed password of an account, as typed.
    Result<bool> passwordMatches(const QString &accountCode, const QString &typedPassword) const;

    Result<QString> accountName(const QString &accountCode) const;
    // Another account already carries this name.
    Result<bool> nameTaken(const QString &name, const QString &exceptAccountCode) const;

    // Renames the account and its mirror row and, when newPassword is given, replaces the
    // password; spaces are removed from the name and the new password first. One transaction.
    Result<> update(const QString &accountCode, const QString &name,
                const QString *newPassword = nullptr);

private:
    void storeNewHash(const QString &accountCode, const QString &typedPassword) const;

    AppContext &m_context;
};
