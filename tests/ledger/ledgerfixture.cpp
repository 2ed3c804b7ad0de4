/*
 * Writes test rows straight into a TestHome's database with positional bound parameters, and reads
 * single values back through its scalar query. Table and column names come from the entry kind's
 * prefix: a payout entry goes to t_payout with columns such as payout_no. Each statement is
 * wrapped in QVERIFY, which returns only from the helper, so a failed write marks the running test
 * failed while the caller's next lines still run. failInserts installs a SQLite trigger that
 * aborts matching inserts. ReminderStops hooks a counter into ReminderControl through a member
 * QObject.
 */
#include "ledgerfixture.h"

#include "app/remindercontrol.h"
#include "common/testhome.h"
#include "ledger/entrystore.h"

#include <QTest>

namespace LedgerFixture {

namespace {
// Empty text rather than NULL, as the program stores it.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}
} // namespace

void addEntry(TestHome &home, const Entry &entry)
{
    // Every %1 in the statement takes this prefix, so the table name and all eight prefixed
    // columns come from one value.
    const QString p = EntryKinds::prefix(entry.kind);
    // The dates are written as text: ISO yyyy-MM-dd for the entry day and "yyyy-MM-dd HH:mm:ss"
    // for the moment typed, the same forms the tests' raw SQL uses. The bound values follow the
    // column list in order.
    QVERIFY(home.exec(QStringLiteral("insert into t_%1 (%1_no,%1_date,create_date,%1_account_cd,"
                                     "%1_item_cd,%1_amt,%1_obj_cd,%1_remark,isauto)"
                                     " values (?,?,?,?,?,?,?,?,?)")
                          .arg(p),
                      {entry.number, entry.date.toString(Qt::ISODate),
                       entry.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       entry.account, entry.item, entry.amount, text(entry.member), text(entry.remark),
                       entry.isauto}));
}

void setCounter(TestHome &home, const QString &sequence, int value)
{
    // Deleting first leaves exactly one row per sequence, even when the counter is set twice.
    QVERIFY(home.exec(QStringLiteral("delete from t_sys_seq where seq_type = ?"), {sequence}));
    QVERIFY(home.exec(QStringLiteral("insert into t_sys_seq (seq_type,curr_value) values (?,?)"),
                      {sequence, value}));
}

void addMember(TestHome &home, const QString &code, const QString &name, int enabled)
{
    // Only code, name and the enabled flag vary; the creation date, sex code, relation and
    // birthday are fixed.
    QVERIFY(home.exec(QStringLiteral("insert into t_sys_family (member_cd,member_name,create_date,"
                                     "sex_cd,member_relation_cd,birthDay,enable_flag,remark)"
                                     " values (?,?,'2020-01-01','XB_01','','2000-01-01',?,'')"),
                      {code, name, enabled}));
}

void addSecondAccount(TestHome &home)
{
    QVERIFY(home.exec(QStringLiteral("insert into t_sys_account (account_cd,account_name,"
                                     "account_pwd) values ('ZH_002','隔壁','x')")));
    // The same code ZH_002 is also added as a top-level item (parent '0') of type ZH.
    QVERIFY(home.exec(QStringLiteral("insert into t_sys_item (item_cd,item_name,parent_item_cd,"
                                     "item_type_cd) values ('ZH_002','隔壁','0','ZH')")));
}

QString itemCode(TestHome &home, const QString &name)
{
    return home.scalar(QStringLiteral("select item_cd from t_sys_item where item_name = ?"), {name})
        .toString();
}

int count(TestHome &home, const QString &table)
{
    // The table name is concatenated into the statement because SQL cannot bind identifiers.
    return home.scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

void failInserts(TestHome &home, const QString &table, double onlyAmount)
{
    // mid(2) drops the "t_" of the table name, so t_payout gives payout_amt.
    const QString amountColumn = table.mid(2) + QStringLiteral("_amt");
    // Any negative onlyAmount means no WHEN clause, so every insert is refused. With onlyAmount 7
    // the clause is " WHEN NEW.payout_amt = 7".
    const QString when = onlyAmount < 0
                             ? QString()
                             : QStringLiteral(" WHEN NEW.%1 = %2").arg(amountColumn).arg(onlyAmount);
    // The trigger is named after the table, so a second call for the same table fails because a
    // trigger of that name already exists.
    QVERIFY(home.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1%2"
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(table, when)));
}

ReminderStops::ReminderStops(AppContext &context)
{
    // The lambda captures this. m_subscription is a member, so it ends together with the object
    // whose count the lambda raises.
    ReminderControl::stopWhenBookingBegins(context.changes(), &m_subscription, [this] { ++count; });
}

} // namespace LedgerFixture
