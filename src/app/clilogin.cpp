/*
 * Chooses the account, the one named or the only one, checks the password read from the input with
 * AccountStore::checkLogin, and on success fills the context's session with the account's name and
 * code and marks it logged in. readPassword turns terminal echo off while the line is typed and
 * puts the saved settings back afterwards.
 */
#include "app/clilogin.h"

#include "app/accountstore.h"
#include "app/apptr.h"
#include "data/appcontext.h"

#include <QTextStream>

#include <termios.h>
#include <unistd.h>

namespace {

// The account meant: the one named, or the only one there is.
Result<QString> accountName(AppContext &context, const QString &requested)
{
    // A named account is not looked up here; an unknown name fails later at checkLogin, like a
    // wrong password.
    if (!requested.isEmpty())
        return requested;
    const Result<QStringList> names = AccountStore(context).accountNames();
    if (!names)
        return names.failure();
    if (names->size() == 1)
        return names->first();
    return Failure{AppTr::tr("帐本中有多个用户，请用 --account 指定其中一个：%1").arg(names->join(AppTr::tr("、")))};
}

} // namespace

Result<QString> CliLogin::logIn(AppContext &context, const QString &requestedName, QTextStream &in,
                                QTextStream &err)
{
    const Result<QString> name = accountName(context, requestedName);
    if (!name)
        return name.failure();
    QString code;
    // An unknown name and a wrong password read alike, as at the login window.
    if (AccountStore(context).checkLogin(*name, readPassword(in, err), &code)
        != AccountStore::LoginResult::Success)
        return Failure{AppTr::tr("用户名或密码错误：%1").arg(*name)};
    Session &session = context.session();
    session.accountName = *name;
    session.accountCode = code;
    session.loggedIn = true;
    return *name;
}

QString CliLogin::readPassword(QTextStream &in, QTextStream &err)
{
    // From a pipe or file the line is read with no prompt, so a script's input holds only the
    // password.
    if (!isatty(STDIN_FILENO))
        return in.readLine();
    err << AppTr::tr("密码：") << Qt::flush;
    termios saved {};
    // If the terminal's settings cannot be read, the password is still read, with echo.
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    const QString password = in.readLine();
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    err << Qt::endl;
    return password;
}
