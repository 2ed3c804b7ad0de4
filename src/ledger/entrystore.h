#pragma once

#include "ledger/entrykind.h"

#include <QDate>
#include <QString>

#include <functional>

class AppContext;

// Every write of an expense (t_payout) or income (t_income) entry. The operation code says
// what to do: "0" insert (drawing the next "ZC" / "SR" number), "1" update, "2" delete; any
// other code writes nothing. Each call tells its caller whether it wrote: true when a row was
// inserted, changed or removed. A failed statement is reported to the user with
// "数据录入异常，请重启后重新录入或者联系软件开发者！"; a delete of a number that no longer
// exists writes nothing and reports nothing.
class EntryStore
{
public:
    // Whether an insert made on the user's behalf ends the bookkeeping reminder.
    enum class Reminder { StopAfterManualInsert, LeaveRunning };

    explicit EntryStore(AppContext &context);

    // Arguments as the callers hold them: the number is used by update and delete, the
    // category and the automatic flag ("0" by hand, "1" by the scheduled-entry engine) by
    // insert only. Rows always carry the logged-in account's code.
    bool setPayout(const QString &operation, const QString &number, const QDate &date,
                   const QString &categoryCode, double amount, const QString &memberCode,
                   const QString &remark, const QString &automaticFlag) const;
    bool setIncomme(const QString &operation, const QString &number, const QDate &date,
                    const QString &categoryCode, double amount, const QString &memberCode,
                    const QString &remark, const QString &automaticFlag) const;

    bool write(EntryKind kind, const QString &operation, const QString &number, const QDate &date,
               const QString &categoryCode, double amount, const QString &memberCode,
               const QString &remark, const QString &automaticFlag,
               Reminder reminder = Reminder::StopAfterManualInsert) const;

    // The number the last successful insert drew.
    QString lastNumber() const { return m_lastNumber; }

    static QString writeFailedMessage();
    // Ends the bookkeeping reminder of this program folder.
    static void stopReminder(const AppContext &context);
    // Replaces how the reminder is stopped (tests record the calls instead of ending
    // processes); an empty function restores the default. Returns the previous one.
    static std::function<void()> setReminderStopper(std::function<void()> stopper);

private:
    bool insert(EntryKind kind, const QDate &date, const QString &categoryCode, double amount,
                const QString &memberCode, const QString &remark, const QString &automaticFlag,
                Reminder reminder) const;
    bool update(EntryKind kind, const QString &number, const QDate &date, double amount,
                const QString &memberCode, const QString &remark) const;
    bool remove(EntryKind kind, const QString &number) const;

    AppContext &m_context;
    mutable QString m_lastNumber;
};
