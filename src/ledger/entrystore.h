#pragma once

#include "data/entrykind.h"
#include "data/result.h"
#include "data/sqlstatement.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class AppContext;

// One entry to be inserted, as stored: the account is the code of the account that books it.
struct NewEntry
{
    EntryKind kind = EntryKind::Payout;
    QDate date;
    QDateTime created;
    QString accountCode;
    QString categoryCode;
    double amount = 0;
    QString memberCode;
    QString remark;
    QString automaticFlag = QStringLiteral("0"); // "1": by the scheduled-entry engine
    QString purseCode = QString(); // empty: no purse given ("未指定")

    bool automatic() const { return automaticFlag == QLatin1String("1"); }
};

// Every write of an expense (t_payout) or income (t_income) entry. The operation code says
// what to do: "0" insert (drawing the next "ZC" / "SR" number), "1" update, "2" delete; any
// other code writes nothing. Each call tells its caller whether it wrote: true when a row was
// inserted, changed or removed; a failed write comes back as the failure
// "数据录入异常，请重启后重新录入或者联系软件开发者！". A delete of a number that no longer
// exists writes nothing and is no failure. Every write is announced through the context's
// change notifier once it is committed.
class EntryStore
{
public:
    explicit EntryStore(AppContext &context);

    // Arguments as the callers hold them: the number is used by update and delete, the
    // category and the automatic flag ("0" by hand, "1" by the scheduled-entry engine) by
    // insert only. Rows always carry the logged-in account's code.
    Result<bool> setPayout(const QString &operation, const QString &number, const QDate &date,
                   const QString &categoryCode, double amount, const QString &memberCode,
                   const QString &remark, const QString &automaticFlag) const;
    Result<bool> setIncomme(const QString &operation, const QString &number, const QDate &date,
                    const QString &categoryCode, double amount, const QString &memberCode,
                    const QString &remark, const QString &automaticFlag) const;

    // The purse the money left or came into: on insert, none or empty books the entry
    // without one; on update, none keeps the entry's purse and empty takes it away. A given
    // purse must be one of the logged-in account's, and enabled unless the entry already
    // had it.
    Result<bool> write(EntryKind kind, const QString &operation, const QString &number,
                       const QDate &date, const QString &categoryCode, double amount,
                       const QString &memberCode, const QString &remark,
                       const QString &automaticFlag,
                       const std::optional<QString> &purseCode = std::nullopt) const;

    // The purse code of an entry: empty for an entry without one ("未指定") or a number that
    // does not exist.
    Result<QString> purseOf(EntryKind kind, const QString &number) const;
    static QString unknownPurseMessage();

    // The number the last successful insert drew.
    QString lastNumber() const { return m_lastNumber; }

    // The one insert statement of an entry under its number; writers of many entries at once
    // prepare it once and bind each entry's values.
    static SqlStatement insertStatement(const NewEntry &entry, const QString &number);
    // A refund taken off an entry imported earlier: its new amount and remark, the rest as it
    // was. And the delete of an entry, for when all of it was given back.
    static SqlStatement reduceStatement(EntryKind kind, const QString &number, double amount,
                                        const QString &remark);
    static SqlStatement deleteStatement(EntryKind kind, const QString &number);

    static QString writeFailedMessage();
    static Failure writeFailure() { return {writeFailedMessage()}; }

private:
    Result<bool> insert(EntryKind kind, const QDate &date, const QString &categoryCode,
                        double amount, const QString &memberCode, const QString &remark,
                        const QString &automaticFlag, const QString &purseCode) const;
    Result<bool> update(EntryKind kind, const QString &number, const QDate &date, double amount,
                        const QString &memberCode, const QString &remark,
                        const std::optional<QString> &purseCode) const;
    Result<> checkPurse(EntryKind kind, const QString &number, const QString &purseCode) const;
    Result<bool> remove(EntryKind kind, const QString &number) const;

    AppContext &m_context;
    mutable QString m_lastNumber;
};
