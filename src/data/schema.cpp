#include "data/schema.h"

#include "data/appclock.h"
#include "data/ledgeridentity.h"
#include "data/startercategories.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace {

// Local date-time of the moment of insert; the program binds its own clock where the
// moment matters, the default only covers other writers.
#define NOW_DEFAULT "DEFAULT (datetime('now','localtime'))"

// Expense and income entries are twins; the physical column order matters to the
// migration tool, which reads older files by position.
QString entryTable(const QString &prefix)
{
    return QStringLiteral(
               "CREATE TABLE t_%1 ("
               " %1_no TEXT PRIMARY KEY NOT NULL,"
               " %1_date TEXT,"
               " create_date TEXT " NOW_DEFAULT ","
               " %1_account_cd TEXT,"
               " %1_item_cd TEXT,"
               " %1_amt REAL,"
               " %1_obj_cd TEXT,"
               " %1_remark TEXT,"
               " isauto TEXT DEFAULT '0')")
        .arg(prefix);
}

// One account's entries of a period, in date order, with the columns the analyses group by
// and sum: their statements read this index alone, never the rows. It took the place of the
// narrower (account, date) index of the first ledgers, whose work it does as well.
QString accountIndex(const QString &prefix)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_account_totals ON t_%1"
                          " (%1_account_cd, %1_date, %1_item_cd, %1_obj_cd, %1_amt)")
        .arg(prefix);
}

// The entries of a category, and of a member, then by account and in date order: the
// analyses sum one category's or one member's entries of a period from a run of these,
// instead of sorting every entry of the period by category or member; they also serve
// the look-ups by category or member alone. Covering, like the above. They took the place
// of the first ledgers' indexes on the category and on the member alone.
QStringList groupingIndexes(const QString &prefix)
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_item_totals ON t_%1"
                       " (%1_item_cd, %1_account_cd, %1_date, %1_obj_cd, %1_amt)")
            .arg(prefix),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_member_totals ON t_%1"
                       " (%1_obj_cd, %1_account_cd, %1_date, %1_item_cd, %1_amt)")
            .arg(prefix),
        QStringLiteral("DROP INDEX IF EXISTS ix_%1_item").arg(prefix),
        QStringLiteral("DROP INDEX IF EXISTS ix_%1_obj").arg(prefix),
    };
}

QStringList entryIndexes(const QString &prefix)
{
    return QStringList{
               QStringLiteral("CREATE INDEX ix_%1_date ON t_%1 (%1_date, create_date)").arg(prefix),
               accountIndex(prefix),
           }
           + groupingIndexes(prefix);
}

QStringList tableStatements()
{
    QStringList statements = {
        entryTable(QStringLiteral("payout")),
        entryTable(QStringLiteral("income")),
        QStringLiteral("CREATE TABLE t_sys_item ("
                       " item_cd TEXT PRIMARY KEY NOT NULL,"
                       " item_name TEXT,"
                       " parent_item_cd TEXT DEFAULT '0',"
                       " item_type_cd TEXT,"
                       " max_value REAL DEFAULT 0,"
                       " sort_height REAL DEFAULT 0,"
                       " item_remark TEXT,"
                       " create_date TEXT " NOW_DEFAULT ","
                       " enable_flag INTEGER DEFAULT 1,"
                       " warned_flag INTEGER DEFAULT 0)"),
        QStringLiteral("CREATE TABLE t_sys_item_type ("
                       " item_type_cd TEXT PRIMARY KEY NOT NULL,"
                       " item_type_name TEXT)"),
        QStringLiteral("CREATE TABLE t_sys_family ("
                       " member_cd TEXT PRIMARY KEY NOT NULL,"
                       " member_name TEXT,"
                       " create_date TEXT " NOW_DEFAULT ","
                       " sex_cd TEXT,"
                       " member_relation_cd TEXT,"
                       " birthDay TEXT,"
                       " enable_flag INTEGER DEFAULT 1,"
                       " remark TEXT)"),
        QStringLiteral("CREATE TABLE t_sys_account ("
                       " account_cd TEXT PRIMARY KEY NOT NULL,"
                       " account_name TEXT,"
                       " account_pwd TEXT)"),
        QStringLiteral("CREATE TABLE t_sys_autoer ("
                       " autoer_no TEXT PRIMARY KEY NOT NULL,"
                       " autoer_name TEXT,"
                       " item_cd TEXT,"
                       " item_type_cd TEXT,"
                       " create_date TEXT " NOW_DEFAULT ","
                       " begin_date TEXT,"
                       " end_date TEXT,"
                       " lately_date TEXT,"
                       " lately_status TEXT DEFAULT 'ZT_01',"
                       " cyc_unit TEXT,"
                       " cyc_days INTEGER DEFAULT 0,"
                       " run_days INTEGER DEFAULT 0,"
                       " pause_days INTEGER DEFAULT 0,"
                       " autoer_status TEXT DEFAULT 'ZT_01',"
                       " account_cd TEXT,"
                       " amt REAL DEFAULT 0,"
                       " obj_cd TEXT,"
                       " remark TEXT,"
                       " autoer_type_cd TEXT)"),
        QStringLiteral("CREATE TABLE t_sys_warn ("
                       " warn_no TEXT PRIMARY KEY NOT NULL,"
                       " warn_name TEXT,"
                       " create_date TEXT " NOW_DEFAULT ","
                       " item_cd TEXT,"
                       " begin_date TEXT,"
                       " end_date TEXT,"
                       " account_cd TEXT,"
                       " cyc_unit TEXT,"
                       " amt REAL,"
                       " warn_way_flag TEXT DEFAULT '1',"
                       " status TEXT DEFAULT 'ZT_01',"
                       " remark TEXT,"
                       " first_warn_flag INTEGER DEFAULT 0,"
                       " warn_again_flag TEXT DEFAULT '0',"
                       " warned_flag INTEGER DEFAULT 0)"),
        // No unique key on purpose: a counter stored as 0 reads as missing and gains a twin
        // row, which the update then moves along with it.
        QStringLiteral("CREATE TABLE t_sys_seq (seq_type TEXT, curr_value INTEGER)"),
        QStringLiteral("CREATE TABLE t_item_hit ("
                       " module_cd TEXT,"
                       " item_cd TEXT,"
                       " account_cd TEXT,"
                       " hit_date TEXT " NOW_DEFAULT ")"),
        QStringLiteral("CREATE TABLE t_copy_status ("
                       " coyp_date TEXT,"
                       " item_type_cd TEXT,"
                       " item_cd TEXT,"
                       " isCoyp TEXT)"),
        QStringLiteral("CREATE TABLE t_sys_months (year_month TEXT PRIMARY KEY NOT NULL)"),
        QStringLiteral("CREATE INDEX ix_seq_type ON t_sys_seq (seq_type)"),
        QStringLiteral("CREATE INDEX ix_item_name ON t_sys_item (item_name)"),
        QStringLiteral("CREATE INDEX ix_item_parent ON t_sys_item (item_type_cd, parent_item_cd)"),
        QStringLiteral("CREATE INDEX ix_item_hit ON t_item_hit (module_cd, account_cd, hit_date)"),
        QStringLiteral("CREATE INDEX ix_copy_status ON t_copy_status (coyp_date, item_type_cd)"),
    };
    statements += entryIndexes(QStringLiteral("payout"));
    statements += entryIndexes(QStringLiteral("income"));
    statements += Schema::billImportTables();
    statements += Schema::billImportRefundColumns();
    statements += Schema::purseTables();
    statements += Schema::purseLinks();
    statements << QStringLiteral("PRAGMA application_id = %1").arg(LedgerIdentity::applicationId)
               << QStringLiteral("PRAGMA user_version = %1").arg(LedgerIdentity::schemaVersion);
    return statements;
}

bool run(QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

bool seedDictionary(QSqlDatabase &db)
{
    const QString types = QStringLiteral(
        "INSERT INTO t_sys_item_type (item_type_cd, item_type_name) VALUES (?, ?)");
    const QList<QVariantList> typeRows = {
        {QStringLiteral("ZC"), QStringLiteral("支出")}, {QStringLiteral("SR"), QStringLiteral("收入")},
        {QStringLiteral("XB"), QStringLiteral("性别")}, {QStringLiteral("ZQ"), QStringLiteral("周期")},
        {QStringLiteral("ZT"), QStringLiteral("状态")}, {QStringLiteral("ZH"), QStringLiteral("帐号")},
    };
    for (const QVariantList &row : typeRows) {
        if (!run(db, types, row))
            return false;
    }

    const QString items = QStringLiteral(
        "INSERT INTO t_sys_item (item_cd, item_name, parent_item_cd, item_type_cd, create_date)"
        " VALUES (?, ?, '0', ?, ?)");
    const QList<QStringList> itemRows = {
        {QStringLiteral("XB_01"), QStringLiteral("男"), QStringLiteral("XB")},
        {QStringLiteral("XB_02"), QStringLiteral("女"), QStringLiteral("XB")},
        {QStringLiteral("ZQ_01"), QStringLiteral("天"), QStringLiteral("ZQ")},
        {QStringLiteral("ZQ_02"), QStringLiteral("周"), QStringLiteral("ZQ")},
        {QStringLiteral("ZQ_03"), QStringLiteral("月"), QStringLiteral("ZQ")},
        {QStringLiteral("ZT_01"), QStringLiteral("正常"), QStringLiteral("ZT")},
    };
    for (const QStringList &row : itemRows) {
        if (!run(db, items, {row[0], row[1], row[2], AppClock::nowText()}))
            return false;
    }
    return true;
}

bool seedFirstAccount(QSqlDatabase &db, const QString &passwordHash)
{
    const QString code = QStringLiteral("ZH_001");
    const QString name = QStringLiteral("我的家庭");
    return run(db,
               QStringLiteral("INSERT INTO t_sys_account (account_cd, account_name, account_pwd)"
                              " VALUES (?, ?, ?)"),
               {code, name, passwordHash})
           && run(db,
                  QStringLiteral("INSERT INTO t_sys_item (item_cd, item_name, parent_item_cd,"
                                 " item_type_cd, create_date) VALUES (?, ?, '0', 'ZH', ?)"),
                  {code, name, AppClock::nowText()});
}

bool seedBackupTask(QSqlDatabase &db)
{
    const QDate today = AppClock::today();
    return run(db,
               QStringLiteral(
                   "INSERT INTO t_sys_autoer (autoer_no, autoer_name, item_cd, item_type_cd,"
                   " create_date, begin_date, end_date, lately_date, lately_status, cyc_unit,"
                   " cyc_days, run_days, pause_days, autoer_status, account_cd, amt, obj_cd,"
                   " remark, autoer_type_cd)"
                   " VALUES ('JH1', '数据库备份', '', '', ?, ?, '2999-12-31', ?, 'ZT_01', 'ZQ_03',"
                   " 1, 0, 0, 'ZT_01', 'ZH_001', 0, '', '', 'JH_02')"),
               {today.toString(Qt::ISODate), today.toString(Qt::ISODate),
                today.addDays(-1).toString(Qt::ISODate)})
           && run(db, QStringLiteral("INSERT INTO t_sys_seq (seq_type, curr_value) VALUES ('JH', 1)"));
}

bool seedMonths(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO t_sys_months (year_month) VALUES (?)")))
        return false;
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            query.bindValue(0, QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')));
            if (!query.exec())
                return false;
        }
    }
    return true;
}

// Category codes follow the same rule as categories added later: type + "_" + two-digit
// counter, sub-categories their parent's code + two-digit counter; the counters are stored
// so that the next category continues after the seeded ones.
bool seedCategories(QSqlDatabase &db)
{
    QSqlQuery item(db);
    if (!item.prepare(QStringLiteral(
            "INSERT INTO t_sys_item (item_cd, item_name, parent_item_cd, item_type_cd,"
            " max_value, sort_height, item_remark, create_date, enable_flag)"
            " VALUES (?, ?, ?, ?, 0, 0, '', ?, 1)")))
        return false;
    QSqlQuery counter(db);
    if (!counter.prepare(QStringLiteral("INSERT INTO t_sys_seq (seq_type, curr_value) VALUES (?, ?)")))
        return false;

    const auto insertItem = [&](const QString &code, const QString &name, const QString &parent,
                                const QString &type) {
        item.bindValue(0, code);
        item.bindValue(1, name);
        item.bindValue(2, parent);
        item.bindValue(3, type);
        item.bindValue(4, AppClock::nowText());
        return item.exec();
    };
    const auto storeCounter = [&](const QString &sequence, int value) {
        counter.bindValue(0, sequence);
        counter.bindValue(1, value);
        return counter.exec();
    };
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };

    for (const QString &type : {QStringLiteral("ZC"), QStringLiteral("SR")}) {
        const QList<StarterCategory> categories = StarterCategories::forType(type);
        for (int i = 0; i < categories.size(); ++i) {
            const QString code = type + QLatin1Char('_') + twoDigits(i + 1);
            if (!insertItem(code, categories[i].name, QStringLiteral("0"), type))
                return false;
            const QStringList &children = categories[i].children;
            for (int j = 0; j < children.size(); ++j) {
                if (!insertItem(code + twoDigits(j + 1), children[j], code, type))
                    return false;
            }
            if (!children.isEmpty() && !storeCounter(code, int(children.size())))
                return false;
        }
        if (!storeCounter(type + QLatin1Char('_'), int(categories.size())))
            return false;
    }
    return true;
}

} // namespace

QStringList Schema::billImportTables()
{
    return {
        // Transactions brought in from a bill, by the bill's own order number, so the same
        // bill imported twice writes nothing the second time.
        QStringLiteral("CREATE TABLE IF NOT EXISTS t_bill_imported ("
                       " source TEXT NOT NULL,"
                       " order_no TEXT NOT NULL,"
                       " entry_no TEXT,"
                       " import_date TEXT " NOW_DEFAULT ","
                       " PRIMARY KEY (source, order_no))"),
        // The user's rules: a counterparty containing the text gets the category and member.
        QStringLiteral("CREATE TABLE IF NOT EXISTS t_bill_rule ("
                       " rule_no INTEGER PRIMARY KEY,"
                       " counterparty_contains TEXT NOT NULL,"
                       " item_cd TEXT NOT NULL,"
                       " member_cd TEXT)"),
        // The category and member chosen last time for a counterparty.
        QStringLiteral("CREATE TABLE IF NOT EXISTS t_bill_choice ("
                       " counterparty TEXT PRIMARY KEY NOT NULL,"
                       " item_type_cd TEXT,"
                       " item_cd TEXT,"
                       " member_cd TEXT)"),
        // How a bank's CSV maps to date, amount and the rest, remembered per header line.
        QStringLiteral("CREATE TABLE IF NOT EXISTS t_bill_mapping ("
                       " header TEXT PRIMARY KEY NOT NULL,"
                       " mapping TEXT)"),
    };
}

QStringList Schema::purseTables()
{
    return {
        // Where the money is: cash, a bank card, a payment app's balance, a credit card. The
        // balance is never stored; it follows from the opening and what moved since.
        QStringLiteral("CREATE TABLE t_purse ("
                       " purse_cd TEXT PRIMARY KEY NOT NULL,"
                       " account_cd TEXT NOT NULL,"
                       " purse_name TEXT NOT NULL,"
                       " purse_kind TEXT NOT NULL,"
                       " card_tail TEXT,"
                       " opening_amt REAL NOT NULL DEFAULT 0,"
                       " opening_date TEXT NOT NULL,"
                       " enabled INTEGER NOT NULL DEFAULT 1,"
                       " sort_order INTEGER NOT NULL DEFAULT 0,"
                       " UNIQUE (account_cd, purse_name))"),
        // Money moved between two purses of one account: neither an expense nor an income.
        // A fee is an ordinary expense entry of the purse it left, named here.
        QStringLiteral("CREATE TABLE t_transfer ("
                       " transfer_no TEXT PRIMARY KEY NOT NULL,"
                       " account_cd TEXT NOT NULL,"
                       " from_purse_cd TEXT NOT NULL,"
                       " to_purse_cd TEXT NOT NULL,"
                       " amount REAL NOT NULL,"
                       " transfer_date TEXT NOT NULL,"
                       " fee_payout_no TEXT,"
                       " remark TEXT,"
                       " create_date TEXT " NOW_DEFAULT ")"),
        // Entries made before purses existed have none: NULL shows as not given.
        QStringLiteral("ALTER TABLE t_payout ADD COLUMN purse_cd TEXT"),
        QStringLiteral("ALTER TABLE t_income ADD COLUMN purse_cd TEXT"),
        // The balances sum each purse's entries and transfers up to a date from these alone.
        QStringLiteral("CREATE INDEX ix_payout_purse_totals ON t_payout (purse_cd, payout_date, payout_amt)"),
        QStringLiteral("CREATE INDEX ix_income_purse_totals ON t_income (purse_cd, income_date, income_amt)"),
        QStringLiteral("CREATE INDEX ix_transfer_from ON t_transfer (from_purse_cd, transfer_date, amount)"),
        QStringLiteral("CREATE INDEX ix_transfer_to ON t_transfer (to_purse_cd, transfer_date, amount)"),
        QStringLiteral("CREATE INDEX ix_transfer_account ON t_transfer (account_cd, transfer_date)"),
    };
}

bool Schema::addCashPurses(QSqlDatabase &db, const QDate &openingDate)
{
    // Every account starts with its cash, numbered in account order like purses added later
    // ("ZJ1", "ZJ2" …), and the counter continues after them. No accounts: no counter row,
    // since a counter stored as 0 reads as missing.
    return run(db,
               QStringLiteral(
                   "INSERT INTO t_purse (purse_cd, account_cd, purse_name, purse_kind, card_tail,"
                   " opening_amt, opening_date, enabled, sort_order)"
                   " SELECT 'ZJ' || row_number() OVER (ORDER BY account_cd), account_cd, ?, ?,"
                   " NULL, 0, ?, 1, 1 FROM t_sys_account"),
               {QStringLiteral("现金"), QStringLiteral("XJ"), openingDate.toString(Qt::ISODate)})
           && run(db,
                  QStringLiteral("INSERT INTO t_sys_seq (seq_type, curr_value)"
                                 " SELECT 'ZJ', count(*) FROM t_sys_account HAVING count(*) > 0"));
}

QStringList Schema::purseLinks()
{
    return {
        // The purse each run of a task books in; NULL: none.
        QStringLiteral("ALTER TABLE t_sys_autoer ADD COLUMN purse_cd TEXT"),
        // A row of a bill that moved money between one's own purses became this transfer.
        QStringLiteral("ALTER TABLE t_bill_imported ADD COLUMN transfer_no TEXT"),
        // The purse the user chose for a bill's payment text ("招商银行(1234)", "零钱"), or for
        // a bank statement by its header; purses are an account's own, so the choice is too.
        QStringLiteral("CREATE TABLE t_bill_purse_choice ("
                       " account_cd TEXT NOT NULL,"
                       " scope TEXT NOT NULL,"
                       " payment TEXT NOT NULL,"
                       " purse_cd TEXT NOT NULL,"
                       " PRIMARY KEY (account_cd, scope, payment))"),
    };
}

QStringList Schema::billImportRefundColumns()
{
    return {
        QStringLiteral("ALTER TABLE t_bill_imported ADD COLUMN counterparty TEXT"),
        QStringLiteral("ALTER TABLE t_bill_imported ADD COLUMN trade_time TEXT"),
        // As the bill gave it: a purchase's price, a refund's sum.
        QStringLiteral("ALTER TABLE t_bill_imported ADD COLUMN amount REAL"),
        // A purchase: what refunds have taken off its entry so far.
        QStringLiteral("ALTER TABLE t_bill_imported ADD COLUMN refunded REAL DEFAULT 0"),
        // A refund: the order number of the purchase it was taken off.
        QStringLiteral("ALTER TABLE t_bill_imported ADD COLUMN refund_of TEXT"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_bill_imported_counterparty"
                       " ON t_bill_imported (source, counterparty, trade_time)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_bill_imported_refund_of"
                       " ON t_bill_imported (source, refund_of)"),
    };
}

bool Schema::create(QSqlDatabase &db)
{
    QSqlQuery query(db);
    for (const QString &statement : tableStatements()) {
        if (!query.exec(statement))
            return false;
    }
    return true;
}

bool Schema::seed(QSqlDatabase &db, const QString &firstAccountPasswordHash)
{
    return !firstAccountPasswordHash.isEmpty() && seedDictionary(db)
           && seedFirstAccount(db, firstAccountPasswordHash) && seedBackupTask(db)
           && seedMonths(db) && seedCategories(db) && addCashPurses(db, AppClock::today());
}

bool Schema::upgrade(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return false;
    const int version = query.value(0).toInt();
    query.finish();
    if (version > LedgerIdentity::schemaVersion)
        return false;
    // The ladder: each version's step, in one savepoint with the version it reaches, so a
    // ledger is at one version or the next, never between.
    const auto climb = [&query](const std::function<bool()> &step, int reached) {
        if (!query.exec(QStringLiteral("SAVEPOINT upgrade")))
            return false;
        if (!step() || !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(reached))) {
            query.exec(QStringLiteral("ROLLBACK TO upgrade"));
            query.exec(QStringLiteral("RELEASE upgrade"));
            return false;
        }
        return query.exec(QStringLiteral("RELEASE upgrade"));
    };
    const auto statements = [&query](const QStringList &step) {
        return [&query, step] {
            return std::all_of(step.begin(), step.end(),
                               [&query](const QString &statement) { return query.exec(statement); });
        };
    };
    if (version < 2 && !climb(statements(billImportTables()), 2))
        return false;
    if (version < 3 && !climb(statements(billImportRefundColumns()), 3))
        return false;
    // Entries of older ledgers keep no purse; each account gets its cash to start from.
    if (version < 4
        && !climb([&] { return statements(purseTables())() && addCashPurses(db, AppClock::today()); }, 4))
        return false;
    if (version < 5 && !climb(statements(purseLinks()), 5))
        return false;
    // Indexes change no data and need no version of their own: a ledger made before one was
    // added gets it when it is next opened.
    for (const QString &prefix : {QStringLiteral("payout"), QStringLiteral("income")}) {
        if (!query.exec(accountIndex(prefix))
            || !query.exec(QStringLiteral("DROP INDEX IF EXISTS ix_%1_account_date").arg(prefix)))
            return false;
        for (const QString &index : groupingIndexes(prefix)) {
            if (!query.exec(index))
                return false;
        }
    }
    return true;
}
