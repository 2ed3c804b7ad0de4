/*
 * Builds a SQLite file in an older ledger's table layout, so upgrade code has old data to read.
 * The constructor opens a connection of its own and creates the base tables. The filler methods
 * then add rows, purses, bulk entries, a backup task or a half-written copy, and close, which the
 * destructor also runs, drops the connection. Every statement sent through exec binds its values
 * by position, and any error ends the process with qFatal. Order matters: addPurses adds a column
 * to the entry tables, so the nine-value inserts of the other fillers must come first, and its
 * updates only touch rows that fillHousehold made.
 */
#include "oldledgerfixture.h"

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// The static counter gives every fixture its own connection name; adding a second connection under
// an existing name would make Qt replace the first.
OldLedgerFixture::OldLedgerFixture(const QString &file) : m_file(file)
{
    static int serial = 0;
    m_connection = QStringLiteral("old-ledger-fixture-%1").arg(++serial);
    // SQLite creates the file when it does not exist.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    if (!db.open())
        qFatal("cannot make the old ledger %s", qPrintable(file));
    // Income and payout share one layout, with the prefix in both table and column names: "income"
    // gives t_income with income_no, income_date and so on.
    for (const char *prefix : {"income", "payout"})
        exec(QStringLiteral("create table t_%1 (%1_no text, %1_date text, create_date text,"
                            " %1_account_cd text, %1_item_cd text, %1_amt real, %1_obj_cd text,"
                            " %1_remark text, isauto text)")
                 .arg(QLatin1String(prefix)));
    exec(QStringLiteral("create table t_sys_item (item_cd text, item_name text, parent_item_cd text,"
                        " item_type_cd text, max_value real, sort_height real, item_remark text,"
                        " create_date text, enable_flag integer, warned_flag integer)"));
    exec(QStringLiteral("create table t_sys_family (member_cd text, member_name text,"
                        " create_date text, sex_cd text, member_relation_cd text, birthday text,"
                        " enable_flag integer, remark text)"));
    exec(QStringLiteral("create table t_sys_autoer (autoer_no text, autoer_name text, item_cd text,"
                        " item_type_cd text, create_date text, begin_date text, end_date text,"
                        " lately_date text, lately_status text, cyc_unit text, cyc_days integer,"
                        " run_days integer, pause_days integer, autoer_status text, account_cd text,"
                        " amt real, obj_cd text, remark text, autoer_type_cd text)"));
    exec(QStringLiteral("create table t_sys_warn (warn_no text, warn_name text, create_date text,"
                        " item_cd text, begin_date text, end_date text, account_cd text,"
                        " cyc_unit text, amt real, warn_way_flag text, status text, remark text,"
                        " first_warn_flag integer, warn_again_flag text, warned_flag integer)"));
    // t_sys_seq keeps one current number per type code, which the fillers seed.
    exec(QStringLiteral("create table t_sys_seq (seq_type text, curr_value integer)"));
}

OldLedgerFixture::~OldLedgerFixture()
{
    // close() does nothing when the connection is already gone, so it may also be called earlier.
    close();
}

void OldLedgerFixture::exec(const QString &statement, const QVariantList &values)
{
    // The constructor already opened the connection; false keeps this lookup from opening it
    // again.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    // values[i] binds to the i-th ?, and a null QVariant binds SQL NULL.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
}

void OldLedgerFixture::fillHousehold()
{
    // Each pair seeds a counter above the highest number used below. For example, SR is set to 50,
    // above SR40, and ZC to 70, above ZC66.
    for (const auto &[type, value] : {std::pair{"SR", 50}, {"ZC", 70}, {"CY", 3}, {"JH", 9},
                                      {"YJ", 4}, {"WJ", 2}, {"ZC_", 1}, {"SR_", 1}})
        exec(QStringLiteral("insert into t_sys_seq values (?, ?)"), {QString::fromLatin1(type), value});
    const QString income = QStringLiteral("insert into t_income values (?,?,?,?,?,?,?,?,?)");
    exec(income, {"SR40", "2005-03-02", "2005-03-02 09:00:00", "ZH_001", "SR_01", 3000.5, "CY1", "三月工资", "0"});
    exec(income, {"SR12", "2005-01-15", "2005-01-15 20:10:00", "ZH_001", "SR_01", 120.0, "CY2", "", "1"});
    // SR30 has a NULL creation time, and its object is empty.
    exec(income, {"SR30", "2005-02-01", QVariant(), "ZH_001", "SR_01", 88.0, "", "红包", "0"});
    const QString payout = QStringLiteral("insert into t_payout values (?,?,?,?,?,?,?,?,?)");
    // ZC3 sorts after ZC66 as text but before it as a number. The remark holds single quotes.
    exec(payout, {"ZC66", "2005-04-01", "2005-04-01 12:00:00", "ZH_001", "ZC_0101", 12.5, "CY1", "午饭 'A'", "0"});
    exec(payout, {"ZC3", "2004-12-31", "2004-12-31 08:00:00", "ZH_001", "ZC_01", 5.0, "", "", "0"});
    const QString item = QStringLiteral("insert into t_sys_item values (?,?,?,?,?,?,?,?,?,?)");
    exec(item, {"ZC_01", "餐饮", "0", "ZC", 0.0, 0.5, "", "2004-01-01 10:00:00", 0, 1});
    exec(item, {"ZC_0101", "午饭", "ZC_01", "ZC", 50.0, 0.2, "备注", "2004-01-02 10:00:00", 0, 0});
    // This item's max_value is NULL.
    exec(item, {"SR_01", "工资", "0", "SR", QVariant(), 0.0, "", "2004-01-03 10:00:00", 0, 0});
    // The only item with enable_flag 1, under a type code no other row uses.
    exec(item, {"XB_09", "旧性别", "0", "XB", 0.0, 0.0, "", "2004-01-03 10:00:00", 1, 0});
    const QString member = QStringLiteral("insert into t_sys_family values (?,?,?,?,?,?,?,?)");
    exec(member, {"CY1", "爸爸", "2004-01-01", "XB_01", "父亲", "1970-05-06", 0, "x"});
    // A member whose name contains an apostrophe and whose birthday is NULL.
    exec(member, {"CY2", "O'Brien", "2004-01-01 08:30:00", "XB_02", "母亲", QVariant(), 0, ""});
    const QString task =
        QStringLiteral("insert into t_sys_autoer values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // The task rows hold member names in obj_cd rather than member codes.
    exec(task, {"JH3", "房租", "ZC_01", "ZC", "2004-02-01", "2004-02-01", "2006-01-31", "2005-03-31",
                "ZT_01", "ZQ_03", 1, 0, 0, "ZT_01", "ZH_001", 1500.0, "爸爸", "月租", "JH_01"});
    exec(task, {"JH5", "零花钱", "SR_01", "SR", "2004-02-01", "2004-02-01", "2006-01-31", "2005-03-31",
                "ZT_01", "ZQ_02", 2, 0, 0, "ZT_01", "ZH_001", 20.0, "O'Brien", "", "JH_01"});
    // JH7's object matches neither member's name, and its cycle count is 0 while its run and pause
    // days are not.
    exec(task, {"JH7", "无人任务", "ZC_01", "ZC", "2004-02-01", "2004-02-01", "2006-01-31", "2005-03-31",
                "ZT_01", "ZQ_01", 0, 3, 1, "ZT_01", "ZH_001", 9.0, "舅舅", "", "JH_01"});
    exec(QStringLiteral("insert into t_sys_warn values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
         {"YJ2", "餐饮预警", "2004-05-05", "ZC_01", "2004-05-05", "2999-12-31", "ZH_001", "ZQ_03",
          800.0, "1", "ZT_01", "注意", 0, "1", 0});
}

void OldLedgerFixture::addPurses()
{
    exec(QStringLiteral("create table t_purse (purse_cd text, account_cd text, purse_name text,"
                        " purse_kind text, card_tail text, opening_amt real, opening_date text,"
                        " enabled integer, sort_order integer)"));
    exec(QStringLiteral("create table t_transfer (transfer_no text, account_cd text, from_purse_cd text,"
                        " to_purse_cd text, amount real, transfer_date text, fee_payout_no text,"
                        " remark text, create_date text)"));
    // Each entry table gains purse_cd, so afterwards t_payout takes ten values, as the ZC69 insert
    // does.
    for (const char *prefix : {"income", "payout"})
        exec(QStringLiteral("alter table t_%1 add column purse_cd text").arg(QLatin1String(prefix)));
    const QString purse = QStringLiteral("insert into t_purse values (?,?,?,?,?,?,?,?,?)");
    exec(purse, {"ZJ1", "ZH_001", "现金", "XJ", QVariant(), 0.0, "2004-01-01", 1, 1});
    exec(purse, {"ZJ4", "ZH_001", "工资卡", "CXK", "1234", 100.0, "2004-01-01", 1, 2});
    // ZJ5 is the only purse with enabled set to 0.
    exec(purse, {"ZJ5", "ZH_001", "旧卡", "CXK", QVariant(), 0.0, "2004-01-01", 0, 3});
    // These updates match only rows made by fillHousehold; without it they change nothing.
    exec(QStringLiteral("update t_income set purse_cd = 'ZJ4' where income_no = 'SR40'"));
    exec(QStringLiteral("update t_payout set purse_cd = 'ZJ1' where payout_no = 'ZC66'"));
    exec(QStringLiteral("insert into t_payout values (?,?,?,?,?,?,?,?,?,?)"),
         {"ZC69", "2005-04-02", "2005-04-02 10:00:00", "ZH_001", "ZC_01", 2.0, "", "转账手续费", "0", "ZJ4"});
    // Transfer ZZ2 moves money from ZJ4 to ZJ1 and names ZC69 as its fee entry.
    exec(QStringLiteral("insert into t_transfer values (?,?,?,?,?,?,?,?,?)"),
         {"ZZ2", "ZH_001", "ZJ4", "ZJ1", 500.0, "2005-04-02", "ZC69", "取现", "2005-04-02 10:00:00"});
    // The counters equal the highest numbers used, ZJ5 and ZZ2.
    exec(QStringLiteral("insert into t_sys_seq values ('ZJ', 5), ('ZZ', 2)"));
}

// Writes count/2 rows per table, so an odd count drops one. For example, 7 gives SR1 to SR3 and
// ZC1 to ZC3.
void OldLedgerFixture::fillEntries(int count)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // One transaction commits all the rows together instead of once per insert.
    db.transaction();
    for (const char *prefix : {"income", "payout"}) {
        QSqlQuery query(db);
        // Nine placeholders fit only the base layout, so this must run before addPurses.
        query.prepare(QStringLiteral("insert into t_%1 values (?,?,?,?,?,?,?,?,?)").arg(QLatin1String(prefix)));
        const QString type = QLatin1String(prefix) == QLatin1String("income") ? QStringLiteral("SR")
                                                                               : QStringLiteral("ZC");
        const QDate first(2000, 1, 1);
        for (int i = 0; i < count / 2; ++i) {
            // Dates repeat every 3650 rows, and amounts cycle through 500 values; i = 501 gives
            // 1.25.
            const QDate day = first.addDays(i % 3650);
            query.addBindValue(type + QString::number(i + 1));
            query.addBindValue(day.toString(Qt::ISODate));
            query.addBindValue(day.toString(Qt::ISODate) + QStringLiteral(" 12:00:00"));
            query.addBindValue(QStringLiteral("ZH_001"));
            query.addBindValue(type + QStringLiteral("_01"));
            query.addBindValue(double(i % 500) + 0.25);
            query.addBindValue(QStringLiteral("CY1"));
            query.addBindValue(QStringLiteral("备注 %1").arg(i));
            query.addBindValue(QStringLiteral("0"));
            query.exec();
        }
    }
    db.commit();
    // Both counters are set to count, which is at least the highest number used, count/2.
    exec(QStringLiteral("insert into t_sys_seq values ('SR', ?), ('ZC', ?)"), {count, count});
}

// Adds task JH1 of type JH_02, with months stored in cyc_days. lately serves as both its start and
// its last run. For example, addBackupTask(4, x) stores cyc_days 4.
void OldLedgerFixture::addBackupTask(int months, const QString &lately)
{
    exec(QStringLiteral("insert into t_sys_autoer values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
         {"JH1", "数据库备份", "", "", "2004-01-01", lately, "2999-12-31", lately, "ZT_01", "ZQ_03",
          months, 1, 0, "ZT_01", "ZH_001", 0.0, "", "", "JH_02"});
}

void OldLedgerFixture::crashMidWrite(const QString &copy)
{
    // A page cache this small writes changed pages to the file long before the commit.
    exec(QStringLiteral("pragma cache_size = 10"));
    // begin immediate takes the write lock, so the changes below stay uncommitted while the file
    // is copied.
    exec(QStringLiteral("begin immediate"));
    exec(QStringLiteral("update t_income set income_amt = income_amt + 1000"));
    // Doubles t_income by copying each row under its number prefixed with X.
    exec(QStringLiteral("insert into t_income select 'X' || income_no, income_date, create_date,"
                        " income_account_cd, income_item_cd, income_amt, income_obj_cd,"
                        " income_remark, isauto from t_income"));
    // The database and its -journal are copied in the middle of the transaction, giving a copy
    // with a pending rollback journal, as after a crash. Any older copy is removed first because
    // QFile::copy does not overwrite.
    for (const QString &suffix : {QString(), QStringLiteral("-journal")}) {
        QFile::remove(copy + suffix);
        if (!QFile::copy(m_file + suffix, copy + suffix))
            qFatal("cannot copy %s", qPrintable(m_file + suffix));
    }
    // The rollback restores the fixture's own file to its state before the transaction.
    exec(QStringLiteral("rollback"));
}

void OldLedgerFixture::close()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    // The temporary handle from database() is destroyed at the end of this statement, so
    // removeDatabase on the next line finds no copy of it still in use.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}
