/*
 * Keeps the t_purse rows of the session's account. list and find read them through Purse's column
 * list. check validates a purse before add and edit write it, and remove deletes a purse only when
 * no income, payout or transfer row uses its code. Each write opens a WriteTransaction, reports
 * pursesWritten() and then commits, and an early return leaves the transaction uncommitted.
 * setEnabled goes through edit, so edit's checks also apply to stopping and restarting a purse.
 */
#include "purse/pursestore.h"

#include "data/amounts.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/sqlvalues.h"
#include "data/textrules.h"
#include "purse/pursetr.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>

namespace {

// What an add and an edit bind alike.
QVariantMap boundValues(const Purse &purse, const QString &code, int order)
{
    // The name is trimmed here just as check trims it, so the stored name is the one that was
    // checked. An empty card tail goes through textOrNull, and enabled is stored as 1 or 0, which
    // matches the enabled = 1 test in TransferStore.
    return {{QStringLiteral(":code"), code},
            {QStringLiteral(":order"), order},
            {QStringLiteral(":name"), purse.name.trimmed()},
            {QStringLiteral(":kind"), PurseKinds::code(purse.kind)},
            {QStringLiteral(":tail"), SqlValues::textOrNull(purse.cardTail)},
            {QStringLiteral(":opening"), Amounts::toFen(purse.openingAmount)},
            {QStringLiteral(":date"), purse.openingDate.toString(Qt::ISODate)},
            {QStringLiteral(":enabled"), purse.enabled ? 1 : 0}};
}

} // namespace

PurseStore::PurseStore(AppContext &context) : m_context(context) {}

Result<QList<Purse>> PurseStore::list() const
{
    QSqlQuery query = m_context.data().newQuery();
    const Result<> ran = m_context.data().exeQuery(
        SqlStatement(QStringLiteral("select %1 from t_purse where account_cd = :account").arg(Purse::columns())
                         + Purse::listOrder(),
                     {{QStringLiteral(":account"), m_context.session().accountCode}}),
        query);
    if (!ran)
        return ran.failure();
    QList<Purse> purses;
    while (query.next())
        purses.append(Purse::fromQuery(query));
    return purses;
}

Result<std::optional<Purse>> PurseStore::find(const QString &code) const
{
    QSqlQuery query = m_context.data().newQuery();
    // The account filter makes another account's code look absent: find then returns an empty
    // optional, not a failure.
    const Result<> ran = m_context.data().exeQuery(
        SqlStatement(QStringLiteral("select %1 from t_purse where purse_cd = :code and account_cd = :account")
                         .arg(Purse::columns()),
                     {{QStringLiteral(":code"), code},
                      {QStringLiteral(":account"), m_context.session().accountCode}}),
        query);
    if (!ran)
        return ran.failure();
    if (!query.next())
        return std::optional<Purse>();
    return std::optional<Purse>(Purse::fromQuery(query));
}

Result<> PurseStore::check(const Purse &purse) const
{
    // The checks run in order and return the first problem's text. The database is queried only
    // after every field check has passed.
    const QString name = purse.name.trimmed();
    if (name.isEmpty())
        return Failure{PurseTr::tr("账户名称不能为空，请输入账户名称！")};
    // Length is counted in GBK bytes, so the 40-byte limit allows 20 Chinese characters or 40
    // ASCII letters.
    if (TextRules::gbkLength(name) > maxNameBytes)
        return Failure{PurseTr::tr("账户名称不能超过20个字，请重新输入！")};
    // The pattern is compiled once. An empty tail is allowed; any other tail must be exactly four
    // digits, such as "6688".
    static const QRegularExpression tail(QStringLiteral("^[0-9]{4}$"));
    if (!purse.cardTail.isEmpty() && !tail.match(purse.cardTail).hasMatch())
        return Failure{PurseTr::tr("卡号尾号应为4位数字，请重新输入！")};
    // Owed money opens below zero, so only the size is bounded.
    if (!std::isfinite(purse.openingAmount) || std::abs(purse.openingAmount) > Amounts::maxEntryAmount)
        return Failure{PurseTr::tr("期初余额不是有效的金额，请重新输入！")};
    if (!purse.openingDate.isValid())
        return Failure{PurseTr::tr("期初日期不是有效的日期，请重新输入！")};
    // SQLite's "is not" compares NULL safely. On edit it leaves out the purse itself, so saving a
    // purse under its own name passes. On add the code is empty text, so every purse is compared.
    const Result<bool> taken = m_context.data().IsExists(SqlStatement(
        QStringLiteral("select 1 from t_purse where account_cd = :account and purse_name = :name"
                       " and purse_cd is not :code"),
        {{QStringLiteral(":account"), m_context.session().accountCode},
         {QStringLiteral(":name"), name},
         {QStringLiteral(":code"), purse.code}}));
    if (!taken)
        return taken.failure();
    if (*taken)
        return Failure{PurseTr::tr("账户名称“%1”已经存在，请指定另外的名称！").arg(name)};
    return {};
}

Result<QString> PurseStore::add(const Purse &given) const
{
    // Any code the caller gives is ignored on add: the stored code is always a newly drawn one.
    Purse purse = given;
    purse.code.clear();
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    if (const Result<> checked = check(purse); !checked)
        return checked.failure();
    // The drawn code is both inserted and returned to the caller.
    const Result<QString> drawn = m_context.sequence().CreateSequSEQ(QStringLiteral("ZJ"));
    if (!drawn)
        return drawn.failure();
    QVariantMap values = boundValues(purse, *drawn, purse.sortOrder);
    values.insert(QStringLiteral(":account"), m_context.session().accountCode);
    // The values must follow the column order of Purse::columns(). A sort order of 0 places the
    // purse after the account's others: orders 1, 2 and 5 give 6, and an account with no purses
    // gives 1. A non-zero order is stored as given, even when another purse already has it.
    const Result<> written = m_context.data().execute(SqlStatement(
        QStringLiteral("insert into t_purse (%1) values (:code, :account, :name, :kind, :tail,"
                       " :opening, :date, :enabled, iif(:order <> 0, :order,"
                       " (select coalesce(max(sort_order), 0) + 1 from t_purse"
                       " where account_cd = :account)))")
            .arg(Purse::columns()),
        values));
    if (!written)
        return written.failure();
    m_context.changes().pursesWritten();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return *drawn;
}

Result<> PurseStore::edit(const Purse &purse) const
{
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    // The purse is read again inside the transaction, and a code from another account is refused
    // like a missing one.
    const Result<std::optional<Purse>> stored = find(purse.code);
    if (!stored)
        return stored.failure();
    if (!*stored)
        return Failure{PurseTr::tr("该资金账户已不存在，请刷新后重试！")};
    if (const Result<> checked = check(purse); !checked)
        return checked.failure();
    const Result<> written = m_context.data().execute(SqlStatement(
        QStringLiteral("update t_purse set purse_name = :name, purse_kind = :kind, card_tail = :tail,"
                       " opening_amt = :opening, opening_date = :date, enabled = :enabled,"
                       " sort_order = :order where purse_cd = :code"),
        boundValues(purse, purse.code, purse.sortOrder != 0 ? purse.sortOrder : (*stored)->sortOrder)));
    if (!written)
        return written.failure();
    m_context.changes().pursesWritten();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return {};
}

Result<> PurseStore::setEnabled(const QString &code, bool enabled) const
{
    // The whole stored purse is sent back with only enabled changed, so edit re-checks the stored
    // name, tail, opening and date.
    const Result<std::optional<Purse>> stored = find(code);
    if (!stored)
        return stored.failure();
    if (!*stored)
        return Failure{PurseTr::tr("该资金账户已不存在，请刷新后重试！")};
    Purse purse = **stored;
    purse.enabled = enabled;
    return edit(purse);
}

Result<> PurseStore::remove(const QString &code) const
{
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    const Result<std::optional<Purse>> stored = find(code);
    if (!stored)
        return stored.failure();
    if (!*stored)
        return Failure{PurseTr::tr("该资金账户已不存在，请刷新后重试！")};
    // The code is looked up without an account filter. Any one row blocks the deletion, whether it
    // is an income, a payout or either end of a transfer.
    const Result<bool> used = m_context.data().IsExists(SqlStatement(
        QStringLiteral("select 1 from t_payout where purse_cd = :code"
                       " union all select 1 from t_income where purse_cd = :code"
                       " union all select 1 from t_transfer"
                       " where from_purse_cd = :code or to_purse_cd = :code"),
        {{QStringLiteral(":code"), code}}));
    if (!used)
        return used.failure();
    if (*used)
        return Failure{PurseTr::tr("资金账户“%1”中已有收支或转账记录，不能删除，只能停用！")
                           .arg((*stored)->name)};
    const Result<> written = m_context.data().execute(SqlStatement(
        QStringLiteral("delete from t_purse where purse_cd = :code"), {{QStringLiteral(":code"), code}}));
    if (!written)
        return written.failure();
    m_context.changes().pursesWritten();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return {};
}
