#include "ledger/entrystore.h"

#include "app/platform/processes.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/prompt.h"
#include "data/textrules.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cmath>

namespace {

void reportWriteFailure()
{
    Prompt::instance().error(Messages::systemTitle(), EntryStore::writeFailedMessage());
}

// Income texts are stored without spaces (a remark keeps its lines); expense texts as given.
// A missing text is stored as empty text, not NULL, so that comparisons with '' hold.
QString stored(EntryKind kind, const QString &text)
{
    const QString value = kind == EntryKind::Income
                              ? TextRules::withoutSpaces(text, TextRules::LineBreaks::Keep)
                              : text;
    return value.isNull() ? QStringLiteral("") : value;
}

std::function<void()> &reminderStopper()
{
    static std::function<void()> stopper;
    return stopper;
}

} // namespace

void EntryStore::stopReminder(const AppContext &context)
{
    if (reminderStopper()) {
        reminderStopper()();
        return;
    }
    // By the path it was started from: the reminder of this program folder only, not those of
    // other ledgers or unrelated programs of the same name.
    Processes::KillTask(context.paths().reminderProgram());
}

std::function<void()> EntryStore::setReminderStopper(std::function<void()> stopper)
{
    std::swap(reminderStopper(), stopper);
    return stopper;
}

EntryStore::EntryStore(AppContext &context) : m_context(context) {}

QString EntryStore::writeFailedMessage()
{
    return QCoreApplication::translate("EntryStore",
                                       "数据录入异常，请重启后重新录入或者联系软件开发者！");
}

bool EntryStore::setPayout(const QString &operation, const QString &number, const QDate &date,
                           const QString &categoryCode, double amount, const QString &memberCode,
                           const QString &remark, const QString &automaticFlag) const
{
    return write(EntryKind::Payout, operation, number, date, categoryCode, amount, memberCode,
                 remark, automaticFlag);
}

bool EntryStore::setIncomme(const QString &operation, const QString &number, const QDate &date,
                            const QString &categoryCode, double amount, const QString &memberCode,
                            const QString &remark, const QString &automaticFlag) const
{
    return write(EntryKind::Income, operation, number, date, categoryCode, amount, memberCode,
                 remark, automaticFlag);
}

bool EntryStore::write(EntryKind kind, const QString &operation, const QString &number,
                       const QDate &date, const QString &categoryCode, double amount,
                       const QString &memberCode, const QString &remark,
                       const QString &automaticFlag, Reminder reminder) const
{
    if (operation == QLatin1String("0"))
        return insert(kind, date, categoryCode, amount, memberCode, remark, automaticFlag, reminder);
    if (operation == QLatin1String("1"))
        return update(kind, number, date, amount, memberCode, remark);
    if (operation == QLatin1String("2"))
        return remove(kind, number);
    return false;
}

bool EntryStore::insert(EntryKind kind, const QDate &date, const QString &categoryCode,
                        double amount, const QString &memberCode, const QString &remark,
                        const QString &automaticFlag, Reminder reminder) const
{
    // An amount that is no number would be stored as NULL or as a meaningless value.
    if (!std::isfinite(amount) || !date.isValid()) {
        reportWriteFailure();
        return false;
    }
    // Drawn before the write: a failed insert leaves the number used.
    const QString number = m_context.sequence().CreateSequSEQ(EntryKinds::typeCode(kind));
    if (number.isEmpty())
        return false; // the sequence has reported the failure

    const QString p = EntryKinds::prefix(kind);
    const SqlStatement statement(
        QStringLiteral("insert into t_%1 (%1_no,%1_date,create_date,%1_account_cd,%1_item_cd,"
                       "%1_amt,%1_obj_cd,%1_remark,isauto)"
                       " values (:p1,:p2,:created,:p4,:p5,:p6,:p7,:p8,:p9)")
            .arg(p),
        {{QStringLiteral(":p1"), stored(kind, number)},
         {QStringLiteral(":p2"), date.toString(Qt::ISODate)},
         {QStringLiteral(":created"), AppClock::nowText()},
         {QStringLiteral(":p4"), stored(kind, m_context.session().accountCode)},
         {QStringLiteral(":p5"), stored(kind, categoryCode)},
         {QStringLiteral(":p6"), amount},
         {QStringLiteral(":p7"), stored(kind, memberCode)},
         {QStringLiteral(":p8"), stored(kind, remark)},
         {QStringLiteral(":p9"), automaticFlag}});
    QSqlQuery query = m_context.data().newQuery();
    const bool written = m_context.data().queryRefresh(query, statement);
    if (!written) {
        reportWriteFailure();
        return false;
    }
    m_lastNumber = number;
    // Entries of the scheduled-entry engine leave the reminder running; anything booked on
    // the user's behalf means the day's bookkeeping has begun.
    if (automaticFlag != QLatin1String("1") && reminder == Reminder::StopAfterManualInsert)
        stopReminder(m_context);
    return true;
}

bool EntryStore::update(EntryKind kind, const QString &number, const QDate &date, double amount,
                        const QString &memberCode, const QString &remark) const
{
    if (!std::isfinite(amount) || !date.isValid()) {
        reportWriteFailure();
        return false;
    }
    const QString p = EntryKinds::prefix(kind);
    const SqlStatement statement(
        QStringLiteral("update t_%1 set %1_date = :p1,%1_account_cd = :p2,%1_amt = :p3,"
                       "%1_obj_cd = :p4,%1_remark = :p5,create_date = :p6 where %1_no = :p7")
            .arg(p),
        {{QStringLiteral(":p1"), date.toString(Qt::ISODate)},
         {QStringLiteral(":p2"), stored(kind, m_context.session().accountCode)},
         {QStringLiteral(":p3"), amount},
         {QStringLiteral(":p4"), stored(kind, memberCode)},
         {QStringLiteral(":p5"), stored(kind, remark)},
         {QStringLiteral(":p6"), AppClock::nowText()},
         {QStringLiteral(":p7"), stored(kind, number)}});
    QSqlQuery query = m_context.data().newQuery();
    const bool ran = m_context.data().queryRefresh(query, statement);
    // An entry deleted meanwhile (by another window) is not silently "saved".
    if (!ran || query.numRowsAffected() < 1) {
        reportWriteFailure();
        return false;
    }
    return true;
}

bool EntryStore::remove(EntryKind kind, const QString &number) const
{
    const SqlStatement statement(
        QStringLiteral("delete from t_%1 where %1_no = :p7").arg(EntryKinds::prefix(kind)),
        {{QStringLiteral(":p7"), number}});
    QSqlQuery query = m_context.data().newQuery();
    const bool ran = m_context.data().queryRefresh(query, statement);
    if (!ran) {
        reportWriteFailure();
        return false;
    }
    return query.numRowsAffected() > 0;
}
