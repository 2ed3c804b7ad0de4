/*
 * Exercises the data layer of a personal finance ledger program from start-up down to single
 * helpers. Each check builds a throwaway home folder through TestHome or an AppContext on a
 * QTemporaryDir, starts it, and inspects the SQLite ledger, the INI settings, the number
 * sequences, the SQL catalogue, pick lists, password hashing and change announcements. Many checks
 * first shape files on disk (foreign databases, damaged pages, crash journals, GBK settings, older
 * schema versions), then start a fresh AppContext and compare its status, its failure text and the
 * bytes it leaves. Upgrade checks strip a new ledger back to an older version in one AppContext,
 * let it close, and reopen the folder with a second one so the upgrade runs. Helpers in anonymous
 * namespaces read and write raw bytes, build foreign databases and roll schemas back.
 */
#include "tst_data.h"

#include "common/scopedpasswordcost.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"

#include "data/appclock.h"
#include "data/changenotifier.h"
#include "data/ui/dialogopenguard.h"
#include "data/inifile.h"
#include "data/ledgerfile.h"
#include "data/passwordhash.h"
#include "data/picklist.h"
#include "data/sqlcatalogue.h"
#include "data/sqlfunctions.h"
#include "data/sqliterows.h"
#include "data/startfailure.h"
#include "data/ui/comboboxfill.h"

#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <QStringEncoder>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

void tst_Data::initTestCase()
{
    // Makes QStandardPaths answer with test-specific locations for the whole run, so nothing
    // reached through it touches the real user folders.
    QStandardPaths::setTestModeEnabled(true);
}

// Inserts count identical rows into t_item_hit, one per use, all dated when; a count of zero or
// less inserts nothing. Pick-list ranking counts these rows, so five rows of one code stand for
// five uses inside the history window.
void tst_Data::addHits(TestHome &home, const QString &module, const QString &item,
                       const QString &account, const QString &when, int count)
{
    for (int i = 0; i < count; ++i) {
        QVERIFY(home.exec("insert into t_item_hit (module_cd,item_cd,account_cd,hit_date) values (?,?,?,?)",
                          {module, item, account, when}));
    }
}

namespace {

// Encodes text as GBK bytes, the encoding the older Windows release used for its settings; checks
// use it to build such files byte by byte.
QByteArray gbk(const QString &text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// Reads a whole file; a missing file or one that cannot be opened gives an empty array, so a
// comparison cannot tell those apart from an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content, since WriteOnly truncates, and reports success only when every byte
// was written; through a symbolic link it writes the target.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void tst_Data::newLedgerHoldsSchemaAndSeed()
{
    TestHome home;
    // Each table a fresh ledger must hold; each must appear exactly once in sqlite_master as a
    // table, and a missing name is printed with the failure.
    const QStringList tables = {"t_payout", "t_income", "t_sys_item", "t_sys_item_type",
                                "t_sys_family", "t_sys_account", "t_sys_autoer", "t_sys_warn",
                                "t_sys_seq", "t_item_hit", "t_copy_status", "t_sys_months"};
    for (const QString &table : tables)
        QVERIFY2(home.scalar("select count(*) from sqlite_master where type='table' and name=?", {table}).toInt() == 1,
                 qPrintable(table));
    // One row per month from 1900 through 2100: 201 years times 12 gives 2412 rows, and the next
    // check pins the first and last year_month.
    QCOMPARE(home.scalar("select count(*) from t_sys_months").toInt(), 201 * 12);
    QCOMPARE(home.scalar("select min(year_month) || '|' || max(year_month) from t_sys_months").toString(),
             QString("1900-01|2100-12"));
    QCOMPARE(home.scalar("select item_type_name from t_sys_item_type where item_type_cd='ZC'").toString(), QString("支出"));
    QCOMPARE(home.scalar("select item_type_name from t_sys_item_type where item_type_cd='SR'").toString(), QString("收入"));
    QCOMPARE(home.scalar("select group_concat(item_name, ',') from (select item_name from t_sys_item where item_type_cd='XB' order by item_cd)").toString(),
             QString("男,女"));
    QCOMPARE(home.scalar("select item_name from t_sys_item where item_cd='ZQ_03'").toString(), QString("月"));
    QCOMPARE(home.scalar("select item_name from t_sys_item where item_cd='ZQ_01'").toString(), QString("天"));
    QCOMPARE(home.scalar("select item_name from t_sys_item where item_cd='ZQ_02'").toString(), QString("周"));
    QVERIFY(home.scalar("select count(*) from t_sys_item where item_cd='ZT_01'").toInt() == 1);
    // The first account is also seeded as an item under the same code, so both names must agree.
    QCOMPARE(home.scalar("select item_name from t_sys_item where item_cd='ZH_001'").toString(),
             home.scalar("select account_name from t_sys_account where account_cd='ZH_001'").toString());
    QCOMPARE(home.scalar("select autoer_name || '|' || cyc_unit || '|' || end_date from t_sys_autoer where autoer_type_cd='JH_02'").toString(),
             QString("数据库备份|ZQ_03|2999-12-31"));
    // The single seeded purse belongs to the first account, is a cash purse with zero opening
    // amount and is enabled.
    QCOMPARE(home.scalar("select purse_cd || '|' || account_cd || '|' || purse_name || '|' || purse_kind"
                         " || '|' || opening_amt || '|' || opening_date || '|' || enabled from t_purse").toString(),
             QString("ZJ1|ZH_001|现金|XJ|0.0|2026-06-17|1"));
    // The schema version lives in SQLite's user_version, which the upgrade checks below lower to
    // make a ledger look older. Journal mode delete means no write-ahead log or shared-memory file
    // sits beside the ledger.
    QCOMPARE(home.scalar("PRAGMA user_version").toInt(), Database::schemaVersion);
    QCOMPARE(home.scalar("PRAGMA journal_mode").toString(), QString("delete"));
}

void tst_Data::firstAccountPasswordIsHashed()
{
    // Created before TestHome so it is in force while the new ledger hashes the first account's
    // password.
    const ScopedInteractivePasswordCost realCost;
    TestHome home;
    const QString stored = home.scalar("select account_pwd from t_sys_account where account_cd='ZH_001'").toString();
    // Argon2id at the program's cost: 19 MiB, two passes.
    QVERIFY2(stored.startsWith("$argon2id$v=19$m=19456,t=2,"), qPrintable(stored));
    // The initial password must not appear in the stored text, yet it must verify against the
    // stored hash.
    QVERIFY(!stored.contains("907535"));
    QVERIFY(PasswordHash::verify(stored, "907535"));
}

void tst_Data::seededCategoryCodesContinueWithTheirCounters()
{
    TestHome home;
    // Every seeded code follows the rule, and the counters stand at the last code handed out.
    const int topLevel = home.scalar("select count(*) from t_sys_item where item_type_cd='ZC' and parent_item_cd='0'").toInt();
    QVERIFY(topLevel >= 5);
    // The ZC_ counter equals the number of top-level codes, so the next draw continues right after
    // the seeded codes instead of colliding with one of them.
    QCOMPARE(home.scalar("select curr_value from t_sys_seq where seq_type='ZC_'").toInt(), topLevel);
    QCOMPARE(home.scalar("select count(*) from t_sys_item where item_type_cd='ZC' and parent_item_cd='0'"
                         " and item_cd not glob 'ZC_[0-9][0-9]'").toInt(), 0);
    // Joins each item to its parent: a child's code must be its parent's code followed by exactly
    // two digits, so any other shape is counted.
    QCOMPARE(home.scalar("select count(*) from t_sys_item a join t_sys_item p on a.parent_item_cd = p.item_cd"
                         " where a.item_cd not glob (p.item_cd || '[0-9][0-9]')").toInt(), 0);
    // No name may repeat across expense and income categories; a name held by more than one row
    // would raise the count above zero.
    QCOMPARE(home.scalar("select count(*) from (select item_name from t_sys_item where item_type_cd in ('ZC','SR')"
                         " group by item_name having count(*) > 1)").toInt(), 0);
    // Each parent code is its own counter key: drawing with 'ZC_' extends the top level, drawing
    // with 'ZC_01' continues that category's children, giving 'ZC_01' followed by one more than
    // its number of children.
    QCOMPARE(home.context().sequence().CreateSequSEQ("ZC_"), QString("ZC_%1").arg(topLevel + 1));
    const int childrenOf01 = home.scalar("select count(*) from t_sys_item where parent_item_cd='ZC_01'").toInt();
    QCOMPARE(home.context().sequence().CreateSequSEQ("ZC_01"), QString("ZC_01%1").arg(childrenOf01 + 1));
}

void tst_Data::defaultsFillCreateDateAndHitDate()
{
    TestHome home;
    // Only the required columns are given, so create_date, isauto and, in the next insert,
    // hit_date must come from column defaults.
    QVERIFY(home.exec("insert into t_payout (payout_no, payout_date, payout_amt) values ('X1', '2026-06-17', 1)"));
    QVERIFY(home.exec("insert into t_item_hit (module_cd, item_cd, account_cd) values ('4', 'ZC_01', 'a')"));
    // Both defaults must be a timestamp in 'YYYY-MM-DD HH:MM:SS' form with nothing before or
    // after.
    const QRegularExpression moment("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$");
    QVERIFY(moment.match(home.scalar("select create_date from t_payout where payout_no='X1'").toString()).hasMatch());
    QVERIFY(moment.match(home.scalar("select hit_date from t_item_hit").toString()).hasMatch());
    // isauto defaults to zero, which reads back as the text '0'.
    QCOMPARE(home.scalar("select isauto from t_payout where payout_no='X1'").toString(), QString("0"));
}

void tst_Data::foreignFileIsRefusedAndLeftUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("sqlite");
    QTest::newRow("text file") << QByteArray("this is a shopping list\n") << false;
    // The SQLite row needs no bytes: the check builds a real database with an unrelated table
    // instead.
    QTest::newRow("other sqlite database") << QByteArray() << true;
}

void tst_Data::foreignFileIsRefusedAndLeftUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, sqlite);
    ScriptedPrompt prompt;
    // Built without starting, so the foreign file can be put where the ledger belongs before
    // start() runs.
    TestHome home(TestHome::defaultNow(), false);
    const QString file = home.context().paths().databaseFile();
    QVERIFY(QDir().mkpath(home.context().paths().databaseFolder()));
    if (sqlite) {
        // A connection name of its own keeps this handle apart from the program's connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery(db).exec("create table notes (body text)");
        QSqlQuery(db).exec("insert into notes values ('keep me')");
        db.close();
        // The last handle is dropped before removeDatabase, so Qt does not report the connection
        // as still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("foreign");
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // A snapshot of the exact bytes, compared after the refused start.
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    // The file must be refused as not a ledger, with no connection left open.
    QCOMPARE(home.context().start(), AppContext::StartStatus::DatabaseFailed);
    QCOMPARE(home.context().databaseStatus(), Database::OpenStatus::NotALedger);
    QVERIFY(!home.context().database().isOpen());

    // Byte-for-byte equality shows the refused file was neither rewritten nor given a schema.
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), original);
    // Statements run later fail with the database message instead of crashing.
    const Result<QString> value = home.context().data().getSingleValue(SqlStatement("select 1"), "x");
    QVERIFY(!value);
    QCOMPARE(value.failure().text, Messages::databaseError());
}

void tst_Data::emptyLedgerFileBecomesALedger()
{
    // What a first start that was cut off leaves behind once its journal is rolled back.
    ScriptedPrompt prompt;
    // An empty file holds no data of anyone's, so start treats it as new: status Created and the
    // seeded first account.
    TestHome home(TestHome::defaultNow(), false);
    QVERIFY(QDir().mkpath(home.context().paths().databaseFolder()));
    QFile empty(home.context().paths().databaseFile());
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QCOMPARE(home.context().start(), AppContext::StartStatus::Ready);
    QCOMPARE(home.context().databaseStatus(), Database::OpenStatus::Created);
    QCOMPARE(home.scalar("select account_name from t_sys_account").toString(), QString("我的家庭"));
}

void tst_Data::ledgerLeftByACrashIsRecovered()
{
    // dir holds the live ledger; crashed receives copies of it taken in the middle of a
    // transaction.
    QTemporaryDir dir;
    QTemporaryDir crashed;
    QVERIFY(QDir().mkpath(crashed.filePath("database")));
    // The member count before the large write, which the recovered copy must match.
    int membersBefore = 0;
    {
        AppContext ledger(dir.path(), "crash-1");
        QCOMPARE(ledger.start(), AppContext::StartStatus::Ready);
        QSqlDatabase db = ledger.database().connection();
        QSqlQuery query(db);
        QVERIFY(query.exec("select count(*) from t_sys_family") && query.next());
        membersBefore = query.value(0).toInt();
        // A large write caught half-way: with a tiny cache its pages are already in the file,
        // the original pages in the journal beside it. A copy of both is the state a power
        // cut at that moment leaves.
        QVERIFY(query.exec("PRAGMA cache_size=1"));
        // BEGIN IMMEDIATE takes the write lock at once, so the spill into the file and the journal
        // both belong to this one transaction.
        QVERIFY(query.exec("BEGIN IMMEDIATE"));
        QVERIFY(query.prepare("insert into t_sys_family (member_cd, member_name, remark)"
                              " values (?, ?, ?)"));
        // 2000 rows with 300-character remarks are far more than one cached page, so changed pages
        // must be written into the file while the journal keeps their originals.
        for (int i = 0; i < 2000; ++i) {
            query.addBindValue(QString("CY%1").arg(1000 + i));
            query.addBindValue(QString("成员%1").arg(i));
            query.addBindValue(QString(300, QChar('x')));
            QVERIFY(query.exec());
        }
        const QString file = ledger.paths().databaseFile();
        // The journal must exist here, or the copies would not show a half-done write.
        QVERIFY(QFileInfo::exists(file + "-journal"));
        // The file and its journal are copied under the ledger's own file name inside
        // crashed/database, so the next AppContext opens them as its ledger.
        QVERIFY(QFile::copy(file, crashed.filePath("database/q7_V1.1.mdb")));
        QVERIFY(QFile::copy(file + "-journal", crashed.filePath("database/q7_V1.1.mdb-journal")));
        // Rolling back leaves the ledger in dir intact; only the copies carry the half-done state.
        QVERIFY(query.exec("ROLLBACK"));
    }
    ScriptedPrompt prompt;
    AppContext recovered(crashed.path(), "crash-2");
    // The hot journal beside the copy is rolled back on open: status Opened, the member count as
    // before, an integrity check of 'ok' and no journal left.
    QCOMPARE(recovered.start(), AppContext::StartStatus::Ready);
    QCOMPARE(recovered.databaseStatus(), Database::OpenStatus::Opened);
    QSqlQuery query(recovered.database().connection());
    QVERIFY(query.exec("select count(*) from t_sys_family") && query.next());
    QCOMPARE(query.value(0).toInt(), membersBefore);
    QVERIFY(query.exec("PRAGMA integrity_check") && query.next());
    QCOMPARE(query.value(0).toString(), QString("ok"));
    QVERIFY(!QFileInfo::exists(crashed.filePath("database/q7_V1.1.mdb-journal")));
}

void tst_Data::reopeningKeepsTheData()
{
    QTemporaryDir dir;
    {
        AppContext first(dir.path(), "reopen-1");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
        QCOMPARE(first.databaseStatus(), Database::OpenStatus::Created);
        // Counters are stored in the ledger, so the second context draws ZC2 after the first drew
        // ZC1.
        QCOMPARE(first.sequence().CreateSequSEQ("ZC"), QString("ZC1"));
    }
    AppContext second(dir.path(), "reopen-2");
    QCOMPARE(second.start(), AppContext::StartStatus::Ready);
    QCOMPARE(second.databaseStatus(), Database::OpenStatus::Opened);
    QCOMPARE(second.sequence().CreateSequSEQ("ZC"), QString("ZC2"));
}

void tst_Data::olderLedgerGetsNewIndexesWhenOpened()
{
    QTemporaryDir dir;
    // Sorted, space-separated names of the ix-prefixed indexes on the two entry tables; the prefix
    // leaves out the indexes SQLite makes itself for keys.
    const QString entryIndexes = "select group_concat(name, ' ') from (select name from sqlite_master"
                                 " where type = 'index' and tbl_name in ('t_payout', 't_income')"
                                 " and name like 'ix%' order by name)";
    QString made;
    {
        AppContext first(dir.path(), "indexes-1");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
        QSqlQuery query(first.database().connection());
        QVERIFY(query.exec(entryIndexes) && query.next());
        // made is what a brand-new ledger builds, the yardstick for the upgraded one.
        made = query.value(0).toString();
        // finish() ends the select so the drop and create statements that follow run on the
        // connection without an open read.
        query.finish();
        // The indexes as the first ledgers had them.
        for (const char *prefix : {"payout", "income"}) {
            // The old account/date, item and obj index names are absent from made, so the final
            // equality also shows the reopen removed them.
            for (const char *index : {"account_totals", "item_totals", "member_totals"})
                QVERIFY(query.exec(QString("drop index ix_%1_%2").arg(prefix, index)));
            QVERIFY(query.exec(
                QString("create index ix_%1_account_date on t_%1 (%1_account_cd, %1_date)").arg(prefix)));
            QVERIFY(query.exec(QString("create index ix_%1_item on t_%1 (%1_item_cd)").arg(prefix)));
            QVERIFY(query.exec(QString("create index ix_%1_obj on t_%1 (%1_obj_cd)").arg(prefix)));
        }
    }
    AppContext second(dir.path(), "indexes-2");
    QCOMPARE(second.start(), AppContext::StartStatus::Ready);
    QCOMPARE(second.databaseStatus(), Database::OpenStatus::Opened);
    QSqlQuery query(second.database().connection());
    QVERIFY(query.exec(entryIndexes) && query.next());
    // An old ledger ends with the indexes of a new one.
    QCOMPARE(query.value(0).toString(), made);
    // Pins the full set: for each entry table the account, date, item, member and purse totals
    // indexes, ten names in all.
    QCOMPARE(made, QString("ix_income_account_totals ix_income_date ix_income_item_totals ix_income_member_totals"
                           " ix_income_purse_totals ix_payout_account_totals ix_payout_date ix_payout_item_totals"
                           " ix_payout_member_totals ix_payout_purse_totals"));
}

namespace {

// What version 5 added: tasks, imported rows and bill choices that know no purse.
void dropPurseLinks(QSqlQuery &query)
{
    // Strips exactly the three version-5 additions, leaving the rest as a new ledger has it, so
    // the ledger looks like version 4.
    QVERIFY(query.exec("alter table t_sys_autoer drop column purse_cd"));
    QVERIFY(query.exec("alter table t_bill_imported drop column transfer_no"));
    QVERIFY(query.exec("drop table t_bill_purse_choice"));
}

// What version 4 added: a ledger made before it has no purses, no transfers and entries
// without a purse column.
void dropPurses(QSqlQuery &query)
{
    // Starts with the version-5 removals, so a ledger passed through here has the purse parts of
    // version 3.
    dropPurseLinks(query);
    for (const char *prefix : {"payout", "income"}) {
        // The purse totals index goes before its column, since SQLite will not drop a column that
        // an index still uses.
        QVERIFY(query.exec(QString("drop index ix_%1_purse_totals").arg(prefix)));
        QVERIFY(query.exec(QString("alter table t_%1 drop column purse_cd").arg(prefix)));
    }
    QVERIFY(query.exec("drop table t_purse"));
    QVERIFY(query.exec("drop table t_transfer"));
    // The purse counter is removed too, so an upgrade has to create it again.
    QVERIFY(query.exec("delete from t_sys_seq where seq_type = 'ZJ'"));
}

} // namespace

void tst_Data::versionOneLedgerClimbsTheLadder()
{
    QTemporaryDir dir;
    {
        AppContext first(dir.path(), "ladder-1");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
        // A ledger as version 1 made it.
        QSqlQuery query(first.database().connection());
        // Back past versions 5 and 4 through dropPurses, then the four bill tables, which version
        // 1 did not have.
        dropPurses(query);
        for (const char *table : {"t_bill_imported", "t_bill_rule", "t_bill_choice", "t_bill_mapping"})
            QVERIFY(query.exec(QString("drop table %1").arg(table)));
        // Claiming version 1 makes the next start run every upgrade step; the payout row shows
        // data survives them.
        QVERIFY(query.exec("PRAGMA user_version = 1"));
        QVERIFY(query.exec("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC1', '2026-06-01', 3)"));
    }
    AppContext second(dir.path(), "ladder-2");
    QCOMPARE(second.start(), AppContext::StartStatus::Ready);
    QSqlQuery query(second.database().connection());
    QVERIFY(query.exec("PRAGMA user_version") && query.next());
    QCOMPARE(query.value(0).toInt(), Database::schemaVersion);
    // The upgrade creates the bill tables again: imported, rule, choice, mapping and purse_choice
    // give five names matching t_bill_%.
    QVERIFY(query.exec("select count(*) from sqlite_master where type = 'table' and name like 't_bill_%'")
            && query.next());
    QCOMPARE(query.value(0).toInt(), 5);
    QVERIFY(query.exec("select count(*) from t_payout") && query.next());
    QCOMPARE(query.value(0).toInt(), 1);
}

void tst_Data::versionTwoLedgerKeepsWhatItImported()
{
    QTemporaryDir dir;
    {
        AppContext first(dir.path(), "ladder-2a");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
        // The table of imported transactions as version 2 made it, with a row in it.
        QSqlQuery query(first.database().connection());
        dropPurses(query);
        QVERIFY(query.exec("drop table t_bill_imported"));
        // The version-2 shape: keyed by source and order number, without the refund, counterparty
        // or transfer columns later versions add.
        QVERIFY(query.exec("CREATE TABLE t_bill_imported (source TEXT NOT NULL, order_no TEXT NOT NULL,"
                           " entry_no TEXT, import_date TEXT, PRIMARY KEY (source, order_no))"));
        QVERIFY(query.exec("insert into t_bill_imported values ('alipay', 'A1', 'ZC1', '2026-06-01 10:00:00')"));
        QVERIFY(query.exec("PRAGMA user_version = 2"));
    }
    AppContext second(dir.path(), "ladder-2b");
    QCOMPARE(second.start(), AppContext::StartStatus::Ready);
    QSqlQuery query(second.database().connection());
    QVERIFY(query.exec("PRAGMA user_version") && query.next());
    QCOMPARE(query.value(0).toInt(), Database::schemaVersion);
    // What it imported stays; a purchase remembered before has nothing refunded yet.
    QVERIFY(query.exec("select order_no, entry_no, refunded, refund_of is null, counterparty is null"
                       " from t_bill_imported")
            && query.next());
    // The imported row keeps its order and entry numbers; refunded is added as a non-null zero,
    // refund_of and counterparty as NULL, and no second row appears.
    QCOMPARE(query.value(0).toString() + '>' + query.value(1).toString(), QString("A1>ZC1"));
    QCOMPARE(query.value(2).toDouble(), 0.0);
    QVERIFY(!query.value(2).isNull());
    QVERIFY(query.value(3).toBool() && query.value(4).toBool());
    QVERIFY(!query.next());
}

namespace {

// Takes a new ledger back to what version 3 made, with a second account and an entry of
// each kind.
void makeVersionThree(QSqlDatabase db)
{
    // The connection handle is taken by value; the query still runs on the same open database.
    QSqlQuery query(db);
    dropPurses(query);
    // A second account, so the upgrade must make a purse for each; the insert names no columns, so
    // it fits a three-column table.
    QVERIFY(query.exec("insert into t_sys_account values ('ZH_002', '爷爷奶奶', '')"));
    // One entry of each kind, spread over both accounts, for the upgrade to keep without a purse.
    QVERIFY(query.exec("insert into t_payout (payout_no, payout_date, payout_account_cd, payout_amt)"
                       " values ('ZC1', '2026-06-01', 'ZH_001', 3)"));
    QVERIFY(query.exec("insert into t_income (income_no, income_date, income_account_cd, income_amt)"
                       " values ('SR1', '2026-06-02', 'ZH_002', 8)"));
    QVERIFY(query.exec("PRAGMA user_version = 3"));
}

QStringList columnsOf(QSqlDatabase db, const QString &table)
{
    QSqlQuery query(db);
    QStringList names;
    if (query.exec(QString("select name from pragma_table_info('%1')").arg(table))) {
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}

} // namespace

void tst_Data::versionThreeLedgerGetsACashPursePerAccount()
{
    QTemporaryDir dir;
    {
        AppContext first(dir.path(), "ladder-3a");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
        makeVersionThree(first.database().connection());
    }
    AppContext second(dir.path(), "ladder-3b");
    QCOMPARE(second.start(), AppContext::StartStatus::Ready);
    QSqlQuery query(second.database().connection());
    QVERIFY(query.exec("PRAGMA user_version") && query.next());
    QCOMPARE(query.value(0).toInt(), Database::schemaVersion);
    // One cash purse per account, numbered in account order: ZJ1 for the first account and ZJ2 for
    // the second, each with zero opening amount and enabled.
    QVERIFY(query.exec("select group_concat(purse_cd || ':' || account_cd || ':' || purse_name || ':'"
                       " || purse_kind || ':' || opening_amt || ':' || enabled, ' ')"
                       " from (select * from t_purse order by purse_cd)")
            && query.next());
    QCOMPARE(query.value(0).toString(), QString("ZJ1:ZH_001:现金:XJ:0.0:1 ZJ2:ZH_002:现金:XJ:0.0:1"));
    // The entries stay, without a purse.
    QVERIFY(query.exec("select (select count(*) from t_payout where purse_cd is null)"
                       " + (select count(*) from t_income where purse_cd is null)")
            && query.next());
    QCOMPARE(query.value(0).toInt(), 2);
    QVERIFY(query.exec("select count(*) from t_transfer") && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    // Ends the open select before the sequence draw writes through the same connection.
    query.finish();
    // Purses added later continue the numbering.
    QCOMPARE(second.sequence().CreateSequSEQ("ZJ"), QString("ZJ3"));
}

void tst_Data::failedPurseStepLeavesVersionThree()
{
    QTemporaryDir dir;
    QString file;
    {
        AppContext first(dir.path(), "ladder-3c");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
        // Kept so the file can be opened directly once both contexts are gone.
        file = first.database().fileName();
        makeVersionThree(first.database().connection());
        // Something in the way of the step's last table, after its first ones were made.
        QVERIFY(QSqlQuery(first.database().connection()).exec("create table t_transfer (x)"));
    }
    {
        AppContext second(dir.path(), "ladder-3d");
        // The purse step fails on the table already named t_transfer, so start does not reach
        // Ready.
        QVERIFY(second.start() != AppContext::StartStatus::Ready);
    }
    // A plain connection of its own reads what the failed start left on disk, with no upgrade
    // logic in between.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "ladder-3e");
    db.setDatabaseName(file);
    QVERIFY(db.open());
    {
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA user_version") && query.next());
        // The whole step was rolled back: still version 3, no t_purse table, no purse_cd columns,
        // no ZJ counter, and the payout row still there.
        QCOMPARE(query.value(0).toInt(), 3);
        QVERIFY(query.exec("select count(*) from sqlite_master where name = 't_purse'") && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        QVERIFY(!columnsOf(db, "t_payout").contains("purse_cd"));
        QVERIFY(!columnsOf(db, "t_income").contains("purse_cd"));
        QVERIFY(query.exec("select count(*) from t_sys_seq where seq_type = 'ZJ'") && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        QVERIFY(query.exec("select count(*) from t_payout") && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }
    db.close();
    // The handle is dropped before removeDatabase, as in the foreign-file check.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("ladder-3e");
}

void tst_Data::versionFourLedgerKeepsItsPursesAndGainsTheirLinks()
{
    QTemporaryDir dir;
    {
        AppContext first(dir.path(), "ladder-4a");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
        QSqlQuery query(first.database().connection());
        // Only the version-5 links are removed, so purses, transfers and the entries' purse
        // columns stay as version 4 had them.
        dropPurseLinks(query);
        QVERIFY(query.exec("insert into t_sys_autoer (autoer_no, autoer_name, autoer_type_cd, account_cd)"
                           " values ('JH9', '房租', 'JH_01', 'ZH_001')"));
        // A task and an imported row that exist before the upgrade adds their purse and transfer
        // columns.
        QVERIFY(query.exec("insert into t_bill_imported (source, order_no, entry_no) values ('alipay', 'A1', 'ZC1')"));
        QVERIFY(query.exec("PRAGMA user_version = 4"));
    }
    AppContext second(dir.path(), "ladder-4b");
    QCOMPARE(second.start(), AppContext::StartStatus::Ready);
    QSqlQuery query(second.database().connection());
    QVERIFY(query.exec("PRAGMA user_version") && query.next());
    QCOMPARE(query.value(0).toInt(), 5);
    // The task and the imported row stay, knowing no purse yet; the purse stays too.
    QVERIFY(query.exec("select (select count(*) from t_sys_autoer where autoer_no = 'JH9' and purse_cd is null)"
                       " || (select count(*) from t_bill_imported where order_no = 'A1' and transfer_no is null)"
                       " || (select count(*) from t_bill_purse_choice)"
                       " || (select count(*) from t_purse where purse_name = '现金')")
            && query.next());
    // The four counts are joined as text: one task with NULL purse, one imported row with NULL
    // transfer, no purse choices and one cash purse give '1101'.
    QCOMPARE(query.value(0).toString(), QString("1101"));
}

void tst_Data::readOnlyHomeIsReported()
{
    // A geteuid() of 0 means root, for whom the permission bits set below are not enforced.
    if (geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    QTemporaryDir dir;
    // Read and search only: the home folder cannot be created inside it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    AppContext context(dir.path() + "/home", "readonly");
    QCOMPARE(context.start(), AppContext::StartStatus::HomeNotWritable);
    // Write permission comes back so QTemporaryDir can remove the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// What other programs leave in a folder: a database with its side files, as they are on disk
// while that program runs or after it crashed.
QStringList sideFiles(const QString &database)
{
    // The database and the three files SQLite may keep beside it: write-ahead log, shared memory
    // and rollback journal.
    return {database, database + "-wal", database + "-shm", database + "-journal"};
}

// Maps each existing path to its bytes; absent paths are left out, so the map's size counts the
// files present.
QHash<QString, QByteArray> contents(const QStringList &files)
{
    QHash<QString, QByteArray> found;
    for (const QString &file : files) {
        if (QFileInfo::exists(file))
            found.insert(file, fileBytes(file));
    }
    return found;
}

// A database of another program, with the state of its side files copied while the
// program's connection was open (write-ahead log) or half-way through a large write
// (rollback journal).
void makeForeignDatabase(const QString &target, bool writeAheadLog, bool applicationIdZero = true)
{
    // A scratch folder: the database is built here and only copies reach target, so closing this
    // connection cannot change them.
    QTemporaryDir source;
    const QString file = source.filePath("other.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign-maker");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // A non-zero application_id in SQLite's header marks the file as belonging to some other
        // program.
        if (!applicationIdZero)
            QVERIFY(query.exec("PRAGMA application_id = 1234"));
        if (writeAheadLog) {
            QVERIFY(query.exec("PRAGMA journal_mode=WAL") && query.next());
            QCOMPARE(query.value(0).toString(), QString("wal"));
            QVERIFY(query.exec("create table notes (body text)"));
            QVERIFY(query.exec("insert into notes values ('keep me')"));
            // The side files are copied while the connection is still open, so the inserted row
            // lives in the log and has not been checkpointed into the main file.
            for (const QString &side : {QString("-wal"), QString("-shm")}) {
                QVERIFY(QFileInfo::exists(file + side));
                QVERIFY(QFile::copy(file + side, target + side));
            }
            QVERIFY(QFile::copy(file, target));
        } else {
            QVERIFY(query.exec("create table notes (body text)"));
            QVERIFY(query.exec("insert into notes values ('keep me')"));
            // A one-page cache makes the 500 large rows spill into the file mid-transaction while
            // the journal keeps the originals, as in the crash recovery check.
            QVERIFY(query.exec("PRAGMA cache_size=1"));
            QVERIFY(query.exec("BEGIN IMMEDIATE"));
            QVERIFY(query.prepare("insert into notes values (?)"));
            for (int i = 0; i < 500; ++i) {
                query.addBindValue(QString(300, QChar('x')));
                QVERIFY(query.exec());
            }
            QVERIFY(QFileInfo::exists(file + "-journal"));
            QVERIFY(QFile::copy(file, target));
            QVERIFY(QFile::copy(file + "-journal", target + "-journal"));
            // The source rolls back; target keeps the half-written file with its hot journal.
            QVERIFY(query.exec("ROLLBACK"));
        }
        db.close();
    }
    // Runs after db has left its scope, so no handle to the connection is alive.
    QSqlDatabase::removeDatabase("foreign-maker");
}

} // namespace

void tst_Data::otherProgramsDatabasesStayByteForByte_data()
{
    QTest::addColumn<bool>("writeAheadLog");
    QTest::newRow("write-ahead log beside it") << true;
    QTest::newRow("crash journal beside it") << false;
}

void tst_Data::otherProgramsDatabasesStayByteForByte()
{
    QFETCH(bool, writeAheadLog);
    ScriptedPrompt prompt;
    TestHome home(TestHome::defaultNow(), false);
    const QString file = home.context().paths().databaseFile();
    QVERIFY(QDir().mkpath(home.context().paths().databaseFolder()));
    makeForeignDatabase(file, writeAheadLog);
    // QVERIFY inside the helper only returns from the helper, so a failed build is caught here
    // before anything else runs.
    if (QTest::currentTestFailed())
        return;
    const QHash<QString, QByteArray> before = contents(sideFiles(file));
    // Three files for the log case (database, -wal and -shm) and two for the journal case.
    QCOMPARE(before.size(), writeAheadLog ? 3 : 2);

    QCOMPARE(home.context().start(), AppContext::StartStatus::DatabaseFailed);
    QCOMPARE(home.context().databaseStatus(), Database::OpenStatus::NotALedger);
    QVERIFY(!home.context().database().isOpen());
    // Nothing rolled back, checkpointed or removed: every file is there, byte for byte.
    const QHash<QString, QByteArray> after = contents(sideFiles(file));
    QCOMPARE(after.keys().size(), before.size());
    // Each snapshot file must still exist with identical content; the failure names the file that
    // differs.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}

void tst_Data::firstStartCutOffIsStartedAgain()
{
    // A first start killed while its ledger was being built: pages of the new file on disk,
    // beside them a journal that rolls the file back to nothing.
    ScriptedPrompt prompt;
    TestHome home(TestHome::defaultNow(), false);
    const QString file = home.context().paths().databaseFile();
    QVERIFY(QDir().mkpath(home.context().paths().databaseFolder()));
    QTemporaryDir source;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cut-off");
        // Built in a scratch folder and then copied into place, so the target gets exactly a file
        // plus the journal that empties it.
        db.setDatabaseName(source.filePath("new.db"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA cache_size=1"));
        QVERIFY(query.exec("BEGIN IMMEDIATE"));
        // The table is created inside the transaction on an empty file, so rolling the journal
        // back leaves nothing at all.
        QVERIFY(query.exec("create table t_sys_family (member_cd text, remark text)"));
        QVERIFY(query.prepare("insert into t_sys_family values (?, ?)"));
        for (int i = 0; i < 500; ++i) {
            query.addBindValue(QString("CY%1").arg(i));
            query.addBindValue(QString(300, QChar('x')));
            QVERIFY(query.exec());
        }
        // Pages really reached the file before the copy; otherwise this would be the plain
        // empty-file case.
        QVERIFY(QFileInfo(source.filePath("new.db")).size() > 0);
        QVERIFY(QFile::copy(source.filePath("new.db"), file));
        QVERIFY(QFile::copy(source.filePath("new.db-journal"), file + "-journal"));
        QVERIFY(query.exec("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase("cut-off");

    // Once the journal rolls the file back to nothing, start builds a new ledger: Created, the
    // seeded account, the journal gone and no message shown.
    QCOMPARE(home.context().start(), AppContext::StartStatus::Ready);
    QCOMPARE(home.context().databaseStatus(), Database::OpenStatus::Created);
    QCOMPARE(home.scalar("select account_name from t_sys_account").toString(), QString("我的家庭"));
    QVERIFY(!QFileInfo::exists(file + "-journal"));
    QVERIFY(prompt.messages.isEmpty());
}

void tst_Data::unusableLedgerIsReportedAndLeftAlone_data()
{
    QTest::addColumn<QString>("damage");
    // Status is kept as int so the column needs no registered enum type; each reason is the exact
    // second line of the failure text.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another program's file") << "text" << int(Database::OpenStatus::NotALedger)
                                            << "这个文件不是本软件的帐本，程序没有改动它。";
    QTest::newRow("another program's database") << "foreign" << int(Database::OpenStatus::NotALedger)
                                                 << "这个文件不是本软件的帐本，程序没有改动它。";
    QTest::newRow("newer version") << "newer" << int(Database::OpenStatus::TooNew)
                                   << "这个帐本是由更新版本的本软件创建的，请使用新版本打开。";
    QTest::newRow("truncated") << "truncated" << int(Database::OpenStatus::Damaged)
                               << "帐本文件已损坏或不完整，请用备份的帐本替换它。";
    QTest::newRow("header cut off") << "header" << int(Database::OpenStatus::Damaged)
                                    << "帐本文件已损坏或不完整，请用备份的帐本替换它。";
    QTest::newRow("broken page") << "page" << int(Database::OpenStatus::Damaged)
                                 << "帐本文件已损坏或不完整，请用备份的帐本替换它。";
    QTest::newRow("unreadable") << "unreadable" << int(Database::OpenStatus::Unreadable)
                                << "没有读取这个文件的权限。";
    QTest::newRow("read-only file") << "read-only" << int(Database::OpenStatus::ReadOnly)
                                    << "帐本文件或它所在的文件夹是只读的，程序无法保存任何记录。";
    QTest::newRow("read-only folder") << "read-only folder" << int(Database::OpenStatus::ReadOnly)
                                      << "帐本文件或它所在的文件夹是只读的，程序无法保存任何记录。";
}

void tst_Data::unusableLedgerIsReportedAndLeftAlone()
{
    QFETCH(QString, damage);
    QFETCH(int, status);
    QFETCH(QString, reason);
    // Only cases made through permission bits cannot be reproduced for root, so only those are
    // skipped.
    const bool byPermissions = damage.startsWith("read-only") || damage == "unreadable";
    if (byPermissions && geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    const QString file = paths.databaseFile();
    // The two foreign cases need only the folder; every other case starts from a real ledger made
    // by an earlier run.
    if (damage == "text" || damage == "foreign") {
        QVERIFY(QDir().mkpath(paths.databaseFolder()));
        if (damage == "text") {
            QVERIFY(writeBytes(file, "a shopping list\n"));
        } else {
            // A foreign database with a non-zero application_id; its journal is removed so only
            // the main file is judged.
            makeForeignDatabase(file, false, false);
            QVERIFY(QFile::remove(file + "-journal"));
        }
    } else {
        {
            AppContext ledger(dir.path(), "unusable-made");
            QCOMPARE(ledger.start(), AppContext::StartStatus::Ready);
            // A user_version above what this program knows marks the ledger as made by a newer
            // release.
            if (damage == "newer")
                QVERIFY(QSqlQuery(ledger.database().connection()).exec("PRAGMA user_version = 99"));
        }
        QByteArray bytes = fileBytes(file);
        // Truncated keeps two thirds of the bytes; header keeps 50, less than SQLite's 100-byte
        // header; page overwrites bytes 16384 to 20479, with 4096-byte pages the fifth page.
        if (damage == "truncated")
            bytes.truncate(bytes.size() * 2 / 3);
        else if (damage == "header")
            bytes.truncate(50);
        else if (damage == "page")
            bytes.replace(4 * 4096, 4096, QByteArray(4096, '\xAB'));
        QVERIFY(writeBytes(file, bytes));
        // Pages are looked at after a run that did not end cleanly, as one left it.
        if (damage == "page")
            QVERIFY(LedgerFile::markInUse(file));
    }
    // The permission damage is applied after all bytes are written; 'unreadable' takes every right
    // away.
    if (damage == "unreadable")
        QVERIFY(QFile::setPermissions(file, {}));
    if (damage == "read-only")
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    if (damage == "read-only folder")
        QVERIFY(QFile::setPermissions(paths.databaseFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Whatever the outcome, rights come back so QTemporaryDir can clean up.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(paths.databaseFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    });
    // Read right is added for the snapshot; for 'unreadable' it is taken away again right after.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOwner);
    const QByteArray before = fileBytes(file);
    if (damage == "unreadable")
        QVERIFY(QFile::setPermissions(file, {}));

    ScriptedPrompt prompt;
    AppContext context(dir.path(), "unusable");
    const AppContext::StartStatus started = context.start();
    QCOMPARE(started, AppContext::StartStatus::DatabaseFailed);
    QCOMPARE(int(context.databaseStatus()), status);
    // The full message is a fixed prefix, the ledger path, a line break and then the row's reason.
    QCOMPARE(StartFailure::text(context, started), "无法打开帐本：" + file + "\n" + reason);
    QVERIFY(!context.database().isOpen());
    // Refusals come back as a status and a text only; nothing goes through the prompt.
    QVERIFY(prompt.messages.isEmpty());
    // Left as it was, without a journal or log beside it.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOwner);
    QCOMPARE(fileBytes(file), before);
    // The folder must hold just the ledger, hidden files included, so no journal, log or marker
    // was left; the damaged-page case keeps its in-use marker because its check is still due.
    QStringList leftBeside = {AppPaths::databaseFileName()};
    if (damage == "page")
        leftBeside.append(AppPaths::databaseFileName() + ".inuse"); // still to be checked
    QCOMPARE(QDir(paths.databaseFolder()).entryList(QDir::Files | QDir::Hidden), leftBeside);
}

void tst_Data::pagesAreCheckedWhenThereIsAReason_data()
{
    QTest::addColumn<QString>("lastRun");
    QTest::addColumn<int>("status");
    // A clean end leaves no reason to read every page: the open costs the same at any size.
    QTest::newRow("ended cleanly") << "clean" << int(Database::OpenStatus::Opened);
    // After a kill or a full rewrite the start reads every page and finds the damaged last one.
    QTest::newRow("killed while open") << "killed" << int(Database::OpenStatus::Damaged);
    QTest::newRow("rewrote the whole ledger") << "rewritten" << int(Database::OpenStatus::Damaged);
}

void tst_Data::pagesAreCheckedWhenThereIsAReason()
{
    QFETCH(QString, lastRun);
    QFETCH(int, status);
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    const QString file = paths.databaseFile();
    {
        AppContext ledger(dir.path(), "last-run");
        QCOMPARE(ledger.start(), AppContext::StartStatus::Ready);
        // The in-use marker exists while a ledger is open.
        QVERIFY(QFileInfo::exists(file + ".inuse"));
        if (lastRun == "killed") {
            // What a kill leaves: the file as the last commit wrote it, and the marker.
            QTemporaryDir killed;
            QVERIFY(QFile::copy(file, killed.filePath("ledger")));
            QVERIFY(QFile::copy(file + ".inuse", killed.filePath("marker")));
            // Closing ends this run's use of the file; putting back the saved file and marker
            // leaves the disk as a killed process would.
            ledger.database().close();
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::copy(killed.filePath("ledger"), file));
            QVERIFY(QFile::copy(killed.filePath("marker"), file + ".inuse"));
        } else if (lastRun == "rewritten") {
            // Requests the full page check at the next open even though this run ends cleanly.
            ledger.database().checkPagesAtNextOpen();
        }
    }
    // A marker remains exactly when there is a reason to check: after a kill or a requested check.
    QCOMPARE(QFileInfo::exists(file + ".inuse"), lastRun != "clean");
    // The last page holds rows no start-up statement reads.
    QByteArray bytes = fileBytes(file);
    // The last 4096 bytes are overwritten with a fill byte; only a full page check reads them, so
    // the clean case still opens.
    bytes.replace(bytes.size() - 4096, 4096, QByteArray(4096, '\xAB'));
    QVERIFY(writeBytes(file, bytes));

    AppContext context(dir.path(), "this-run");
    // The return of start is not checked here; only the ledger status matters.
    context.start();
    QCOMPARE(int(context.databaseStatus()), status);
}

void tst_Data::unreadableSettingsAreReportedAsSettings_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("a folder by that name") << true;
    QTest::newRow("no right to read") << false;
}

void tst_Data::unreadableSettingsAreReportedAsSettings()
{
    QFETCH(bool, folder);
    if (!folder && geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    if (folder) {
        // A folder standing where init1.ini belongs cannot be read as a file.
        QVERIFY(QDir().mkpath(paths.iniFile()));
    } else {
        QVERIFY(writeBytes(paths.iniFile(), "[login]\nisFirstLogin=0\n"));
        QVERIFY(QFile::setPermissions(paths.iniFile(), {}));
    }
    // Rights are restored for cleanup; ExeOwner matters in the folder case.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(paths.iniFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ExeOwner);
    });
    AppContext context(dir.path(), "unreadable-settings");
    const AppContext::StartStatus started = context.start();
    QCOMPARE(started, AppContext::StartStatus::SettingsUnreadable);
    QCOMPARE(StartFailure::text(context, started),
             "无法读取设置文件：" + paths.iniFile() + "\n请检查该文件的读取权限。");
    // Not replaced by the delivered settings, and no ledger made behind it.
    QCOMPARE(QFileInfo(paths.iniFile()).isDir(), folder);
    QVERIFY(!QFileInfo::exists(paths.databaseFile()));
    if (!folder) {
        // Read right comes back so the untouched content can be compared.
        QVERIFY(QFile::setPermissions(paths.iniFile(), QFileDevice::ReadOwner));
        QCOMPARE(fileBytes(paths.iniFile()), QByteArray("[login]\nisFirstLogin=0\n"));
    }
}

void tst_Data::filesArePrivateWhateverTheUmask()
{
    // With umask 0 a plain create would give 0666 files and 0777 folders, so the modes checked
    // below show the program sets them itself.
    const mode_t userMask = ::umask(0);
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    QTemporaryDir dir;
    // Two levels that do not exist yet, so the program has to create both folders.
    const QString home = dir.filePath("new/home");
    {
        AppContext context(home, "private");
        QCOMPARE(context.start(), AppContext::StartStatus::Ready);
        // Writes the settings file, and the draw below runs a ledger write, so both files exist
        // and have been written by the time their modes are read.
        QVERIFY(context.settings().setIniValue("Color", "todayColor", "#00ff00"));
        QCOMPARE(context.sequence().CreateSequSEQ("ZC"), QString("ZC1")); // a journal came and went
    }
    // Permission bits of a path, setuid, setgid and sticky included; -1 when stat fails.
    const auto mode = [](const QString &path) {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    // Folders must be owner-only at 0700 and files owner read-write at 0600.
    QCOMPARE(mode(dir.filePath("new")), 0700);
    QCOMPARE(mode(home), 0700);
    QCOMPARE(mode(home + "/database"), 0700);
    QCOMPARE(mode(home + "/database/q7_V1.1.mdb"), 0600);
    QCOMPARE(mode(home + "/init1.ini"), 0600);
    // The process's own umask is left as it was.
    QCOMPARE(::umask(0), mode_t(0));
}

void tst_Data::missingAndEmptyValues()
{
    QTemporaryDir dir;
    const IniFile ini(dir.filePath("init1.ini"));
    // A missing key and a missing section read as the same '99999' text; a stored empty value
    // reads back empty, not as that text.
    QCOMPARE(ini.GetIniValue("hit", "hitCyc"), QString("99999"));
    QVERIFY(ini.setIniValue("split", "splitStr", ""));
    QCOMPARE(ini.GetIniValue("split", "splitStr"), QString(""));
    QCOMPARE(ini.GetIniValue("split", "other"), QString("99999"));
    QCOMPARE(ini.GetIniValue("nosuch", "splitStr"), QString("99999"));
}

void tst_Data::namesMatchWithoutRegardToCase()
{
    QTemporaryDir dir;
    const IniFile ini(dir.filePath("init1.ini"));
    // Section and key names compare without case for reads and writes alike: the second write
    // under different casing replaces the first value instead of adding an entry.
    QVERIFY(ini.setIniValue("DisplayCyc", "payout", "3"));
    QCOMPARE(ini.GetIniValue("DisplayCyc", "Payout"), QString("3"));
    QCOMPARE(ini.GetIniValue("displaycyc", "PAYOUT"), QString("3"));
    QVERIFY(ini.setIniValue("Hotkey", "showHotkey", "F9"));
    QVERIFY(ini.setIniValue("HotKey", "showHotKey", "F10"));
    QCOMPARE(ini.GetIniValue("HOTKEY", "SHOWHOTKEY"), QString("F10"));
    QFile file(ini.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("otkey]"), 1); // one section, one entry, not twins
}

void tst_Data::writingKeepsOtherEntriesAndComments()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("init1.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A comment, two sections and a blank line, as written by hand.
    file.write("; settings of the finance book\n[login]\nisPwd=0\nisFirstLogin=1\n\n[Color]\ntodayColor=clFuchsia\n");
    file.close();
    const IniFile ini(path);
    QVERIFY(ini.setIniValue("login", "isFirstLogin", "0"));
    QVERIFY(ini.setIniValue("login", "newKey", "x"));
    QCOMPARE(ini.GetIniValue("login", "isPwd"), QString("0"));
    QCOMPARE(ini.GetIniValue("login", "isFirstLogin"), QString("0"));
    QCOMPARE(ini.GetIniValue("login", "newKey"), QString("x"));
    QCOMPARE(ini.GetIniValue("Color", "todayColor"), QString("clFuchsia"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The comment stays first and the new key goes into its own section, ahead of the next
    // section.
    QVERIFY(text.startsWith("; settings of the finance book\n[login]\n"));
    QVERIFY(text.indexOf("newKey=x") < text.indexOf("[Color]"));
}

void tst_Data::valueWithEqualsSignSurvives()
{
    QTemporaryDir dir;
    const IniFile ini(dir.filePath("init1.ini"));
    // Only the first '=' separates key from value, so 'a=b' comes back whole; non-ASCII text
    // survives the round trip.
    QVERIFY(ini.setIniValue("split", "splitStr", "a=b"));
    QCOMPARE(ini.GetIniValue("split", "splitStr"), QString("a=b"));
    QVERIFY(ini.setIniValue("exportDate", "excelFileDir", "/home/小明/导出"));
    QCOMPARE(ini.GetIniValue("exportDate", "excelFileDir"), QString("/home/小明/导出"));
}

void tst_Data::readIntFallsBackOnMissingOrNonNumbers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    // Only a whole integer counts; '0' is kept, while '1.5', letters, empty or missing all give
    // the caller's fallback.
    QTest::newRow("number") << "3" << 3;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("missing") << QString() << -7;
    QTest::newRow("text") << "abc" << -7;
    QTest::newRow("empty") << "" << -7;
    QTest::newRow("fraction") << "1.5" << -7;
}

void tst_Data::readIntFallsBackOnMissingOrNonNumbers()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const IniFile ini(dir.filePath("init1.ini"));
    // A null row value means the key is never written at all.
    if (!stored.isNull())
        QVERIFY(ini.setIniValue("hideMinute", "hideMinute", stored));
    QCOMPARE(ini.readInt("hideMinute", "hideMinute", -7), expected);
}

void tst_Data::deliveredSettingsArePresent()
{
    TestHome home;
    const IniFile &ini = home.context().settings();
    // Every entry the delivered settings must provide, 23 in all; a missing one is named in the
    // failure.
    const QList<QPair<QString, QString>> required = {
        {"login", "isFirstLogin"}, {"welcome", "isWelcome"}, {"HotKey", "HotKeyHint"},
        {"guide", "height"}, {"guide", "width"}, {"split", "splitStr"}, {"hit", "hitCyc"},
        {"autoRun", "autoRun"}, {"hideMinute", "hideMinute"}, {"hideLock", "hideLock"},
        {"clockInTime", "clockInTime"}, {"HotKey", "showHotKey"}, {"Color", "todayColor"},
        {"viewModule", "viewModule"}, {"DisplayCyc", "payout"}, {"DisplayCyc", "income"},
        {"DisplayCyc", "payoutQuery"}, {"DisplayCyc", "incomeQuery"}, {"exportDate", "excelFileDir"},
        {"fileName", "backUpFile"}, {"bakCyc", "bakCyc"}, {"login", "isPwd"}, {"login", "initialPassword"}};
    for (const auto &entry : required)
        QVERIFY2(ini.GetIniValue(entry.first, entry.second) != IniFile::missingMarker(),
                 qPrintable(entry.first + "/" + entry.second));
    // A few delivered values are pinned: the first-login flag, the initial password, the show
    // hotkey and the payout query cycle.
    QCOMPARE(ini.GetIniValue("login", "isFirstLogin"), QString("1"));
    QCOMPARE(ini.GetIniValue("login", "initialPassword"), QString("907535"));
    QCOMPARE(ini.GetIniValue("HotKey", "showHotKey"), QString("F8"));
    QCOMPARE(ini.GetIniValue("DisplayCyc", "payoutQuery"), QString("6"));
}

void tst_Data::deliveredSettingsDoNotOverwriteChoices()
{
    QTemporaryDir dir;
    {
        AppContext first(dir.path(), "choices-1");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
        // A user's own choice made after the first start.
        first.settings().setIniValue("Color", "todayColor", "#00ff00");
    }
    AppContext second(dir.path(), "choices-2");
    QCOMPARE(second.start(), AppContext::StartStatus::Ready);
    // The second start adds only what is missing from the delivered settings, so the choice stays.
    QCOMPARE(second.settings().GetIniValue("Color", "todayColor"), QString("#00ff00"));
}

void tst_Data::writingChangesOnlyTheLineOfTheKey_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    // A hand-written CRLF file with an inline comment, spaces around '=' and a line without '='.
    const QByteArray windows = "; written by hand\r\n[Color]\r\ntodayColor = clFuchsia ; pink\r\n"
                               "[mine]\r\nno equals sign here\r\n";
    // Matching ignores case; the rewritten line keeps the file's spelling of the key, drops the
    // spaces and the inline comment, and keeps CRLF, while the unknown lines stay.
    QTest::newRow("CRLF, unknown lines") << windows << "color" << "TODAYCOLOR" << "#00ff00"
        << QByteArray("; written by hand\r\n[Color]\r\ntodayColor=#00ff00\r\n"
                      "[mine]\r\nno equals sign here\r\n");
    // A new key goes right after the section's last entry, before the next section.
    QTest::newRow("CRLF, key added") << windows << "Color" << "other" << "1"
        << QByteArray("; written by hand\r\n[Color]\r\ntodayColor = clFuchsia ; pink\r\nother=1\r\n"
                      "[mine]\r\nno equals sign here\r\n");
    // A new section is appended after a blank line, using the file's CRLF endings.
    QTest::newRow("CRLF, section added") << windows << "hit" << "hitCyc" << "6"
        << windows + "\r\n[hit]\r\nhitCyc=6\r\n";
    // A file without a final line break gets its new line after a line feed and still ends without
    // one.
    QTest::newRow("no line ending at the end") << QByteArray("[a]\nx=1\ny=2") << "a" << "z" << "3"
                                               << QByteArray("[a]\nx=1\ny=2\nz=3");
    // The byte order mark is kept and the value is written as UTF-8.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[a]\nx=1\n") << "a" << "x" << "值"
                                     << QByteArray("\xEF\xBB\xBF[a]\nx=") + QString("值").toUtf8() + "\n";
    // A GBK file: untouched lines keep their bytes and the new value is encoded in GBK too.
    const QByteArray gbkLine = gbk("excelFileDir=D:\\家庭帐本\\导出");
    QTest::newRow("GBK") << QByteArray("[exportDate]\r\n") + gbkLine + "\r\n[Color]\r\ntodayColor=1\r\n"
                         << "Color" << "todayColor" << "黑色"
                         << QByteArray("[exportDate]\r\n") + gbkLine + "\r\n[Color]\r\ntodayColor="
                                + gbk("黑色") + "\r\n";
}

void tst_Data::writingChangesOnlyTheLineOfTheKey()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const IniFile ini(dir.filePath("init1.ini"));
    QVERIFY(writeBytes(ini.path(), before));
    QVERIFY(ini.setIniValue(section, key, value));
    // QTEST compares against the row's after column; the read-back confirms the value is found
    // again in the written bytes.
    QTEST(fileBytes(ini.path()), "after");
    QCOMPARE(ini.GetIniValue(section, key), value);
}

void tst_Data::gbkSettingsKeepTheirValues()
{
    // As the older Windows release left it: GBK, CRLF, a comment and an entry of its own.
    const QString folder = "/home/用户/我的文档/家庭帐本导出";
    const QByteArray original = "[exportDate]\r\nexcelFileDir=" + gbk(folder) + "\r\n"
                                "; " + gbk("旧版本的设置") + "\r\n[oldTool]\r\nskin=" + gbk("蓝色") + "\r\n";
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("init1.ini"), original));
    {
        AppContext context(dir.path(), "gbk-settings");
        QCOMPARE(context.start(), AppContext::StartStatus::Ready);
        QCOMPARE(context.settings().GetIniValue("exportDate", "excelFileDir"), folder);
        // The session takes its export folder from the same decoded value.
        QCOMPARE(context.session().exportFolder, folder);
        QCOMPARE(context.settings().GetIniValue("oldTool", "skin"), QString("蓝色"));
        QVERIFY(context.settings().setIniValue("exportDate", "excelFileDir", "/home/小明/导出"));
        QCOMPARE(context.settings().GetIniValue("exportDate", "excelFileDir"), QString("/home/小明/导出"));
    }
    const QByteArray written = fileBytes(dir.filePath("init1.ini"));
    // Still GBK with CRLF; the lines nobody wrote are as they were.
    QVERIFY(written.startsWith("[exportDate]\r\nexcelFileDir=" + gbk("/home/小明/导出") + "\r\n; "
                               + gbk("旧版本的设置") + "\r\n[oldTool]\r\nskin=" + gbk("蓝色") + "\r\n"));
    // Every line feed belongs to a CRLF pair, including the lines of the delivered settings merged
    // in, such as the new login section.
    QCOMPARE(written.count("\n"), written.count("\r\n"));
    QVERIFY(written.contains("\r\n[login]\r\n"));
    QVERIFY(written.contains("isFirstLogin=1\r\n"));
}

void tst_Data::firstStartWritesTheSettingsOnce()
{
    QTemporaryDir dir;
    // Non-blocking, so reading stops when no events are queued instead of waiting.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watcher >= 0);
    const auto closeWatcher = qScopeGuard([watcher] { ::close(watcher); });
    // CREATE catches a file made in place, MOVED_TO one renamed into the folder; either way an
    // appearing init1.ini counts as one write.
    QVERIFY(inotify_add_watch(watcher, QFile::encodeName(dir.path()).constData(),
                              IN_CREATE | IN_MOVED_TO) >= 0);
    // How often a file named init1.ini appeared in the folder since the last call.
    const auto settingsWrites = [watcher] {
        int writes = 0;
        // Aligned so the bytes can be read as inotify_event records.
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            // In non-blocking mode read returns -1 once the queue is empty, which ends the count.
            const ssize_t got = ::read(watcher, buffer, sizeof buffer);
            if (got <= 0)
                return writes;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && QByteArray(event->name) == "init1.ini")
                    ++writes;
                // Events vary in length: the fixed header plus len bytes of name, so the next
                // event starts after both.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    };
    {
        AppContext first(dir.path(), "settings-once-1");
        QCOMPARE(first.start(), AppContext::StartStatus::Ready);
    }
    // The first start writes the whole settings file once, not once per entry.
    QCOMPARE(settingsWrites(), 1);
    AppContext second(dir.path(), "settings-once-2");
    QCOMPARE(second.start(), AppContext::StartStatus::Ready);
    // A second start finds every entry present and writes nothing.
    QCOMPARE(settingsWrites(), 0);
}

void tst_Data::leftoversOfACutOffWriteAreRemoved()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("init1.ini"), "[login]\nisFirstLogin=0\n"));
    // A leftover of a cut-off write, named like the temporary file written beside init1.ini.
    QVERIFY(writeBytes(dir.filePath(".init1.ini-Ab3xZ9.part"), "[login]\nisFir"));
    // Files of the user's that only look similar; they must survive the start.
    QVERIFY(writeBytes(dir.filePath("init1.ini.bak"), "mine"));
    QVERIFY(writeBytes(dir.filePath(".init1.ini-my-notes.part"), "mine"));
    AppContext context(dir.path(), "leftovers");
    QCOMPARE(context.start(), AppContext::StartStatus::Ready);
    QVERIFY(!QFileInfo::exists(dir.filePath(".init1.ini-Ab3xZ9.part")));
    QVERIFY(QFileInfo::exists(dir.filePath("init1.ini.bak")));
    QVERIFY(QFileInfo::exists(dir.filePath(".init1.ini-my-notes.part")));
    // The complete settings file is used, not the partial leftover.
    QCOMPARE(context.settings().GetIniValue("login", "isFirstLogin"), QString("0"));
    // Nothing of the write made at this start is left beside the file either.
    const QStringList hidden = QDir(dir.path()).entryList({".init1.ini*"}, QDir::Files | QDir::Hidden);
    QCOMPARE(hidden, QStringList{".init1.ini-my-notes.part"});
}

void tst_Data::settingsBehindALinkAreWrittenThere()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("dotfiles"));
    QVERIFY(writeBytes(dir.filePath("dotfiles/finance.ini"), "[Color]\ntodayColor=1\n"));
    // init1.ini is a symbolic link into another folder.
    QVERIFY(QFile::link(dir.filePath("dotfiles/finance.ini"), dir.filePath("init1.ini")));
    const IniFile ini(dir.filePath("init1.ini"));
    QVERIFY(ini.setIniValue("Color", "todayColor", "2"));
    // The write goes through the link: the link stays a link and the target file holds the new
    // value.
    QVERIFY(QFileInfo(ini.path()).isSymLink());
    QCOMPARE(fileBytes(dir.filePath("dotfiles/finance.ini")), QByteArray("[Color]\ntodayColor=2\n"));
}

void tst_Data::sequenceStartsAtOneAndIsNotPadded()
{
    TestHome home;
    const Sequence &sequence = home.context().sequence();
    QCOMPARE(sequence.CreateSequSEQ("ZC"), QString("ZC1"));
    QCOMPARE(sequence.CreateSequSEQ("ZC"), QString("ZC2"));
    // Draws ZC3 to ZC9 to reach a two-digit number; each Result converts to true on success.
    for (int i = 3; i <= 9; ++i)
        QVERIFY(sequence.CreateSequSEQ("ZC"));
    // Numbers are not padded, so ZC10 follows ZC9. Each prefix has its own counter, stored in a
    // single t_sys_seq row.
    QCOMPARE(sequence.CreateSequSEQ("ZC"), QString("ZC10"));
    QCOMPARE(sequence.CreateSequSEQ("WJ"), QString("WJ1"));
    QCOMPARE(home.scalar("select count(*) from t_sys_seq where seq_type='ZC'").toInt(), 1);
}

void tst_Data::zeroCounterGetsATwinRowAndContinues()
{
    TestHome home;
    // A counter row for YJ already standing at zero.
    QVERIFY(home.exec("insert into t_sys_seq (seq_type, curr_value) values ('YJ', 0)"));
    QCOMPARE(home.context().sequence().CreateSequSEQ("YJ"), QString("YJ1"));
    // The draw leaves two rows for YJ, yet numbering goes on: YJ1, then YJ2.
    QCOMPARE(home.scalar("select count(*) from t_sys_seq where seq_type='YJ'").toInt(), 2);
    QCOMPARE(home.context().sequence().CreateSequSEQ("YJ"), QString("YJ2"));
}

void tst_Data::numbersAreNotReusedAfterDelete()
{
    TestHome home;
    // The counter, not the highest number in use, decides the next value, so deleting the entry
    // does not free SR1.
    const QString first = home.context().sequence().CreateSequSEQ("SR").value();
    QVERIFY(home.exec("insert into t_income (income_no, income_date, income_amt) values (?, '2026-06-17', 5)", {first}));
    QVERIFY(home.exec("delete from t_income"));
    QCOMPARE(home.context().sequence().CreateSequSEQ("SR"), QString("SR2"));
}

void tst_Data::sequenceInsideOuterTransactionRollsBackWithIt()
{
    TestHome home;
    {
        // A write transaction around the draw; the draw joins it instead of committing on its own.
        WriteTransaction outer(home.context().database());
        QVERIFY(outer.isActive());
        QCOMPARE(home.context().sequence().CreateSequSEQ("ZC"), QString("ZC1"));
        // no commit: the draw goes with the rest of the unit of work
    }
    // The outer transaction ended without a commit, so the counter went back and ZC1 is drawn
    // again.
    QCOMPARE(home.context().sequence().CreateSequSEQ("ZC"), QString("ZC1"));
}

void tst_Data::singleValueAndExists()
{
    ScriptedPrompt prompt;
    TestHome home;
    const DataModule &data = home.context().data();
    // No row gives the default; a row whose value is NULL gives an empty string, not the default.
    QCOMPARE(data.getSingleValue(SqlStatement("select item_name from t_sys_item where item_cd = 'nope'"), "dflt"),
             QString("dflt"));
    QCOMPARE(data.getSingleValue(SqlStatement("select null"), "dflt"), QString(""));
    // Named parameters are bound from the statement's value map.
    QCOMPARE(data.getSingleValue(SqlStatement("select item_name from t_sys_item where item_cd = :cd",
                                              {{":cd", "ZQ_03"}}), ""),
             QString("月"));
    QCOMPARE(data.IsExists(SqlStatement("select * from t_sys_item where item_type_cd = 'XB'")), true); // two rows
    QCOMPARE(data.IsExists(SqlStatement("select * from t_sys_item where item_type_cd = 'none'")), false);
    QVERIFY(prompt.messages.isEmpty());
}

void tst_Data::failingStatementGivesTheDatabaseMessage()
{
    ScriptedPrompt prompt;
    TestHome home;
    const DataModule &data = home.context().data();
    // All three calls give back the same database failure title and text instead of showing
    // anything.
    const Result<QString> value = data.getSingleValue(SqlStatement("select nonsense from nowhere"), "dflt");
    const Result<bool> exists = data.IsExists(SqlStatement("select nonsense from nowhere"));
    const Result<> ran = data.execute(SqlStatement("delete from nowhere"));
    for (const Failure &failure : {value.failure(), exists.failure(), ran.failure()}) {
        QCOMPARE(failure.title, QString("系统提示"));
        QCOMPARE(failure.text, QString("数据库异常！请联系软件开发者"));
    }
    QVERIFY(!value && !exists && !ran);
    QSqlQuery query = data.newQuery();
    // queryRefresh reports a failing statement as false.
    QVERIFY(!data.queryRefresh(query, SqlStatement("select nonsense from nowhere")));
    // The logic only gives failures back; showing them is the windows' part.
    QVERIFY(prompt.messages.isEmpty());
}

void tst_Data::rowsReadStraightMatchTheDriver()
{
    TestHome home;
    QVERIFY(home.exec("create table t (name text, amount real, note text)"));
    // Rows chosen for hard cases: Chinese text, a doubled quote, a line break, an emoji, NULL next
    // to empty text, and a very large real.
    QVERIFY(home.exec("insert into t values ('早餐', 12.5, null), ('it''s', 3, '两行\n备注'),"
                      " ('😀', null, ''), ('7', 1e20, 'x')"));
    // Every row passes the filter: 12.5, 3 and 1e20 are above 2.9, and the emoji row has a NULL
    // amount, so four rows come back in rowid order.
    const SqlStatement statement("select name, amount, note from t where amount > :least"
                                 " or amount is null or name = :name order by rowid",
                                 {{":least", 2.9}, {":name", QString("早餐")}});
    QStringList straight;
    const Result<> ran = SqliteRows::read(home.context().database().connection(), statement,
                                          [&straight](const SqliteRows::Row &row) {
                                              // The trailing 'null' tells a NULL note apart from
                                              // an empty one.
                                              straight << row.text(0) + '|'
                                                              + QString::number(row.number(1))
                                                              + '|' + row.text(2) + '|'
                                                              + (row.text(2).isNull() ? "null" : "");
                                          });
    QVERIFY(ran);
    // What the Qt driver reads from the same statement.
    QStringList driven;
    QSqlQuery query = home.context().data().newQuery();
    QVERIFY(home.context().data().exeQuery(statement, query));
    while (query.next())
        driven << query.value(0).toString() + '|' + QString::number(query.value(1).toDouble())
                      + '|' + query.value(2).toString() + '|'
                      + (query.value(2).toString().isNull() ? "null" : "");
    QCOMPARE(straight.size(), 4);
    // Both readers must produce the same string for every row.
    QCOMPARE(straight, driven);
}

void tst_Data::rowsReadStraightRefuseWhatTheyCannotRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantMap>("values");
    QTest::newRow("unknown table") << "select x from nowhere" << QVariantMap{};
    // An unbound parameter, and a value for a parameter the statement lacks, are both refused
    // rather than ignored.
    QTest::newRow("parameter left unbound") << "select 1 where 1 = :one" << QVariantMap{};
    QTest::newRow("value the statement does not name")
        << "select 1" << QVariantMap{{":one", 1}};
    QTest::newRow("empty statement") << " " << QVariantMap{};
    // abs of the smallest 64-bit integer overflows, so SQLite fails on the second row after the
    // first was already read; the read as a whole must still fail.
    QTest::newRow("failing half way")
        << "select abs(x) from (select 1 as x union all select -9223372036854775807 - 1)"
        << QVariantMap{};
}

void tst_Data::rowsReadStraightRefuseWhatTheyCannotRun()
{
    QFETCH(QString, text);
    QFETCH(QVariantMap, values);
    TestHome home;
    // The callback does nothing; only the result matters.
    const Result<> ran = SqliteRows::read(home.context().database().connection(),
                                          SqlStatement(text, values), [](const SqliteRows::Row &) {});
    QVERIFY(!ran);
    QCOMPARE(ran.failure().text, QString("数据库异常！请联系软件开发者"));
}

void tst_Data::emptyStatementRunsTheQueryAgain()
{
    ScriptedPrompt prompt;
    TestHome home;
    const DataModule &data = home.context().data();
    QSqlQuery query = data.newQuery();
    // A fresh query given an empty statement has nothing to run and fails.
    QVERIFY(!data.queryRefresh(query, SqlStatement())); // nothing to run yet
    QVERIFY(data.queryRefresh(query, SqlStatement("select count(*) from t_sys_family where member_cd <> :cd",
                                                  {{":cd", "none"}})));
    QVERIFY(query.next());
    const int before = query.value(0).toInt();
    QVERIFY(home.exec("insert into t_sys_family (member_cd, member_name) values ('CY9', '新成员')"));
    // An empty statement runs the last statement again with its bindings, so the new member shows
    // in the count.
    QVERIFY(data.queryRefresh(query, SqlStatement()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), before + 1);
    QVERIFY(prompt.messages.isEmpty());
}

void tst_Data::subStringSplitsPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("expected");
    // Text splits at the first separator and both halves are trimmed; part '0' takes the text
    // before, any other part the text after, which is empty when there is no separator.
    QTest::newRow("before") << "2008-05-01|2008-05-31" << "0" << "2008-05-01";
    QTest::newRow("after") << "2008-05-01|2008-05-31" << "1" << "2008-05-31";
    QTest::newRow("no separator, before") << "2008-05-01" << "0" << "2008-05-01";
    QTest::newRow("no separator, after") << "2008-05-01" << "1" << "";
    QTest::newRow("trimmed") << " a | b " << "x" << "b";
    QTest::newRow("first separator only") << "a|b|c" << "1" << "b|c";
}

void tst_Data::subStringSplitsPairs()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(QString, expected);
    QCOMPARE(DataModule::subString(text, "|", part), expected);
}

void tst_Data::displayRange_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // The range covers the given number of months ending with the current one: from the first day
    // months-1 months back to the last day of the current month, so six months in January reach
    // back to August 1 of the year before.
    QTest::newRow("one month") << QDate(2026, 6, 17) << 1 << QDate(2026, 6, 1) << QDate(2026, 6, 30);
    QTest::newRow("six months in January") << QDate(2026, 1, 9) << 6 << QDate(2025, 8, 1) << QDate(2026, 1, 31);
    QTest::newRow("leap February") << QDate(2024, 2, 29) << 1 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("December, three") << QDate(2026, 12, 31) << 3 << QDate(2026, 10, 1) << QDate(2026, 12, 31);
}

void tst_Data::displayRange()
{
    QFETCH(QDate, today);
    QFETCH(int, months);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const auto range = SqlCatalogue::displayRange(months, today);
    QCOMPARE(range.first, first);
    QCOMPARE(range.second, last);
}

void tst_Data::displayStatementUsesTheSettingAndBindsDates()
{
    // A fixed clock in January, so six months run from August 1 to January 31.
    TestHome home(QDateTime(QDate(2026, 1, 9), QTime(9, 0)));
    home.context().settings().setIniValue("DisplayCyc", "payout", "6");
    const SqlStatement statement = home.context().catalogue().getSqlStr("payoutDisplay");
    QCOMPARE(statement.values.value(":beginDate").toString(), QString("2025-08-01"));
    QCOMPARE(statement.values.value(":endDate").toString(), QString("2026-01-31"));
    // The dates are bound as parameters and never written into the text.
    QVERIFY(!statement.text.contains("2025-08-01"));

    // Entries on the edges are in, the day before and after are out.
    for (const char *date : {"2025-07-31", "2025-08-01", "2026-01-31", "2026-02-01"})
        QVERIFY(home.exec("insert into t_payout (payout_no, payout_date, payout_amt, payout_item_cd) values (?, ?, 1, 'ZC_0101')",
                          {QString("N") + date, date}));
    QSqlQuery query = home.context().data().newQuery();
    QVERIFY(home.context().data().queryRefresh(query, statement));
    QStringList dates;
    while (query.next())
        dates << query.value("payout_date").toString();
    dates.sort();
    // Both edge days are inside; the day before and the day after are not.
    QCOMPARE(dates, QStringList({"2025-08-01", "2026-01-31"}));

    // A setting that is not a number falls back to a single month: the begin date is the first of
    // the current month.
    home.context().settings().setIniValue("DisplayCyc", "income", "abc");
    QCOMPARE(home.context().catalogue().getSqlStr("incomeDisplay").values.value(":beginDate").toString(),
             QString("2026-01-01"));
}

void tst_Data::unknownCatalogueKeyIsEmpty()
{
    TestHome home;
    // Keys match exactly, so a key in other casing or an empty key gives an empty statement.
    QVERIFY(home.context().catalogue().getSqlStr("PayoutDisplay").isEmpty()); // exact key
    QVERIFY(home.context().catalogue().getSqlStr("").isEmpty());
    // Every listed catalogue statement must run against a fresh ledger.
    for (const char *key : {"itemTypeList", "sexList", "familyDisplay", "itemListFull", "itemDisplay",
                            "payoutDisplay", "payoutQuery", "incomeDisplay", "incomeQuery"}) {
        QSqlQuery query = home.context().data().newQuery();
        QVERIFY2(home.context().data().queryRefresh(query, home.context().catalogue().getSqlStr(key)), key);
    }
}

void tst_Data::monthAndWeekDifferences_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("weeks");
    // Months count calendar boundaries crossed and weeks count week boundaries, not elapsed days:
    // one day across a month end is one month, and weeks start on Sunday so Saturday to Sunday is
    // one. Backwards gives negative numbers.
    QTest::newRow("same day") << QDate(2026, 6, 17) << QDate(2026, 6, 17) << 0 << 0;
    QTest::newRow("month boundary, one day") << QDate(2026, 5, 31) << QDate(2026, 6, 1) << 1 << 0;
    QTest::newRow("year boundary") << QDate(2025, 12, 31) << QDate(2026, 1, 1) << 1 << 0;
    QTest::newRow("saturday to sunday") << QDate(2026, 6, 13) << QDate(2026, 6, 14) << 0 << 1;
    QTest::newRow("backwards") << QDate(2026, 6, 17) << QDate(2026, 1, 1) << -5 << -24;
}

void tst_Data::monthAndWeekDifferences()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, months);
    QFETCH(int, weeks);
    QCOMPARE(SqlFunctions::monthDiff(from, to), months);
    QCOMPARE(SqlFunctions::weekDiff(from, to), weeks);
    TestHome home;
    // The same function is registered in SQLite as month_diff; a time part after the date is
    // accepted, and text that is not a date gives NULL.
    QCOMPARE(home.scalar("select month_diff(?, ?)", {from.toString(Qt::ISODate), to.toString(Qt::ISODate) + " 08:00:00"}).toInt(), months);
    QVERIFY(home.scalar("select month_diff('garbage', ?)", {to.toString(Qt::ISODate)}).isNull());
}

void tst_Data::pickListRanking_data()
{
    // Each hit: "dialog|code|account|when|count"; each weight: "code|sort_height".
    QTest::addColumn<QStringList>("weights");
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QString>("hitCyc"); // empty: the setting as delivered (6 months)
    QTest::addColumn<QStringList>("leading"); // the first names' codes, in order
    const QString mine = "我的家庭";
    // Three hits put an item ahead of any sort weight.
    QTest::newRow("hits rank before the sort weight")
        << QStringList{"ZC_02|1"} << QStringList{"4|ZC_05|" + mine + "|2026-06-02 10:00:00|3"}
        << "" << QStringList{"ZC_05"};
    // With equal hits, the higher sort_height comes first.
    QTest::newRow("equal hits ordered by sort weight")
        << QStringList{"ZC_04|0.9", "ZC_03|0.1"}
        << QStringList{"4|ZC_03|" + mine + "|2026-06-10 10:00:00|2",
                       "4|ZC_04|" + mine + "|2026-06-10 10:00:00|2"}
        << "" << QStringList{"ZC_04", "ZC_03"};
    // Today is 2026-06-17: six months of history reach back to 2025-12-01.
    const QStringList aroundTheEdge{"4|ZC_03|" + mine + "|2025-12-01 00:00:01|1",
                                    "4|ZC_04|" + mine + "|2025-11-30 23:59:59|5"};
    // The window begins at the first moment of a month, so the hit one second after midnight
    // counts and the one a second before does not.
    QTest::newRow("history counts whole calendar months")
        << QStringList{} << aroundTheEdge << "" << QStringList{"ZC_03"};
    // Seven months reach one month further and take in ZC_04's five hits.
    QTest::newRow("a longer history setting reaches further")
        << QStringList{} << aroundTheEdge << "7" << QStringList{"ZC_04"};
    // Hits from dialog 3 or from another account are ignored, so ZC_08 with a single hit leads.
    QTest::newRow("other dialogs and accounts do not count")
        << QStringList{}
        << QStringList{"3|ZC_06|" + mine + "|2026-06-10 10:00:00|4",
                       "4|ZC_07|别人|2026-06-10 10:00:00|4",
                       "4|ZC_08|" + mine + "|2026-06-10 10:00:00|1"}
        << "" << QStringList{"ZC_08"};
}

void tst_Data::pickListRanking()
{
    QFETCH(QStringList, weights);
    QFETCH(QStringList, hits);
    QFETCH(QString, hitCyc);
    QFETCH(QStringList, leading);
    TestHome home;
    for (const QString &weight : weights) {
        // Weights are 'code|sort_height'.
        const QStringList part = weight.split('|');
        QVERIFY(home.exec("update t_sys_item set sort_height = ? where item_cd = ?",
                          {part[1].toDouble(), part[0]}));
    }
    for (const QString &hit : hits) {
        const QStringList part = hit.split('|');
        addHits(home, part[0], part[1], part[2], part[3], part[4].toInt());
    }
    // An empty hitCyc leaves the delivered setting in place.
    if (!hitCyc.isEmpty())
        home.context().settings().setIniValue("hit", "hitCyc", hitCyc);
    QStringList expected;
    for (const QString &code : leading)
        expected << home.scalar("select item_name from t_sys_item where item_cd = ?", {code}).toString();
    // Expense names for dialog 4, top level '0' and the given account; only as many leading names
    // as expected are compared.
    const QStringList names = PickList::names(home.context(), "ZC", "4", QString(), "0", "我的家庭").value();
    QCOMPARE(names.mid(0, int(expected.size())), expected);
}

void tst_Data::disabledEntriesNeverAppear()
{
    TestHome home;
    // The disabled item gets nine hits, enough to lead were disabled entries ranked at all.
    QVERIFY(home.exec("update t_sys_item set enable_flag = 0 where item_cd = 'ZC_0101'"));
    QVERIFY(home.exec("insert into t_sys_family (member_cd, member_name, enable_flag) values ('CY1','爸爸',1), ('CY2','爷爷',0)"));
    addHits(home, "4", "ZC_0101", "我的家庭", "2026-06-10 10:00:00", 9);
    const QStringList subs = PickList::names(home.context(), "ZC", "4", QString(), "ZC_01", "我的家庭").value();
    QVERIFY(!subs.contains(home.scalar("select item_name from t_sys_item where item_cd='ZC_0101'").toString()));
    QVERIFY(!subs.isEmpty());
    // Of the two members only the enabled one is listed.
    QCOMPARE(PickList::names(home.context(), "CY", "4", QString(), QString(), "我的家庭"), QStringList({"爸爸"}));
}

void tst_Data::badHitCycSettingFallsBackToSix()
{
    TestHome home;
    // The setting must be a number; this text falls back to six months and the pick-list statement
    // still runs.
    home.context().settings().setIniValue("hit", "hitCyc", "6 or 1=1");
    QCOMPARE(home.context().catalogue().hitHistoryMonths(), 6);
    const Result<QStringList> names = PickList::names(home.context(), "ZC", "4", QString(), "0", "我的家庭");
    QVERIFY(names);
    QVERIFY(!names->isEmpty());
}

void tst_Data::namesWithQuotesWork()
{
    ScriptedPrompt prompt;
    TestHome home;
    // Account and item names with an apostrophe must work both as stored values and as search
    // terms.
    home.context().session().accountName = "O'Brien家";
    // SetItemHit records the hit under the session's account name.
    QVERIFY(PickList::SetItemHit(home.context(), "4", "ZC_09").ok());
    QCOMPARE(home.scalar("select account_cd from t_item_hit").toString(), QString("O'Brien家"));
    QCOMPARE(PickList::names(home.context(), "ZC", "4", QString(), "0", "O'Brien家")->first(),
             home.scalar("select item_name from t_sys_item where item_cd='ZC_09'").toString());
    // The doubled quote in SQL stores a single apostrophe in the name.
    QVERIFY(home.exec("insert into t_sys_item (item_cd, item_name, parent_item_cd, item_type_cd) values ('ZC_50', '孩子''s 零花', '0', 'ZC')"));
    QCOMPARE(PickList::getItemCD(home.context(), "孩子's 零花", "全部"), QString("ZC_50"));
    QVERIFY(prompt.messages.isEmpty());
}

void tst_Data::getItemCdResolvesNames()
{
    TestHome home;
    const QString top = home.scalar("select item_name from t_sys_item where item_cd='ZC_01'").toString();
    const QString sub = home.scalar("select item_name from t_sys_item where item_cd='ZC_0102'").toString();
    // '全部' as top choice means no category, so the result is empty whatever the sub choice; a top
    // name with '全部' as sub gives the top code; an unknown sub gives empty.
    QCOMPARE(PickList::getItemCD(home.context(), "全部", sub), QString());
    QCOMPARE(PickList::getItemCD(home.context(), top, "全部"), QString("ZC_01"));
    QCOMPARE(PickList::getItemCD(home.context(), top, sub), QString("ZC_0102"));
    QCOMPARE(PickList::getItemCD(home.context(), top, "不存在"), QString());
}

void tst_Data::comboBoxFillSelectsFirstOrNothing()
{
    TestHome home;
    QComboBox list;
    // A stale entry that the fill must replace.
    list.addItem("stale");
    ComboBoxFill::SetDataToComboBox(home.context(), "ZC", "4", &list, QString(), "ZC_01", "我的家庭");
    QVERIFY(list.count() > 0);
    QCOMPARE(list.currentIndex(), 0);
    // The tooltip follows the selected text.
    QCOMPARE(list.toolTip(), list.currentText());
    // With explicit SQL the type and dialog arguments are empty; the seeded ledger holds no
    // members, so the list ends empty with nothing selected.
    ComboBoxFill::SetDataToComboBox(home.context(), QString(), QString(), &list,
                                    "select member_name from t_sys_family", QString(), QString());
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.currentIndex(), -1);
}

void tst_Data::constDataAppendsAndSelects()
{
    QComboBox list;
    list.addItems({"餐饮", "交通"});
    // As the checks show: first argument 1 keeps the existing items and 0 clears them; second
    // argument -1 appends at the end, 0 inserts at the front; the named text is selected when
    // present, nothing when absent.
    ComboBoxFill::constDataToCombobox(1, -1, &list, "全部", 0, {"全部"});
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.currentText(), QString("全部"));
    QCOMPARE(list.itemText(2), QString("全部"));
    ComboBoxFill::constDataToCombobox(0, -1, &list, "文本", 1, {"表格", "文本"});
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.currentIndex(), 1);
    ComboBoxFill::constDataToCombobox(1, 0, &list, "不在", 0, {"首"});
    QCOMPARE(list.itemText(0), QString("首"));
    QCOMPARE(list.currentIndex(), -1);
}

void tst_Data::passwordHashVerifies_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "907535" << "907535" << true;
    QTest::newRow("case matters") << "Secret" << "secret" << false;
    // Comparison is exact: case and surrounding spaces count, and an empty password verifies only
    // against empty.
    QTest::newRow("spaces around are not removed when comparing") << "907535" << " 907535 " << false;
    QTest::newRow("empty matches only empty") << "" << "" << true;
    QTest::newRow("empty against text") << "" << "x" << false;
    QTest::newRow("chinese") << "芝麻开门" << "芝麻开门" << true;
}

void tst_Data::passwordHashVerifies()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    // Hashing runs at the program's own cost, as in the first-account check.
    const ScopedInteractivePasswordCost realCost;
    const QString hash = PasswordHash::hash(stored);
    QVERIFY(!hash.isEmpty());
    // The hash must not contain the password text; the empty password is exempt, since every
    // string contains it.
    QVERIFY(!stored.isEmpty() ? !hash.contains(stored) : true);
    QCOMPARE(PasswordHash::verify(hash, typed), matches);
}

void tst_Data::changesAreAnnouncedOnceCommitted_data()
{
    QTest::addColumn<bool>("outerCommits");
    QTest::addColumn<bool>("innerCommits");
    QTest::addColumn<int>("announced");
    // One announcement when both commit; none when either the inner or the outer transaction rolls
    // back.
    QTest::newRow("both commit") << true << true << 1;
    QTest::newRow("inner savepoint rolls back") << true << false << 0;
    QTest::newRow("outer rolls back") << false << true << 0;
}

void tst_Data::changesAreAnnouncedOnceCommitted()
{
    QFETCH(bool, outerCommits);
    QFETCH(bool, innerCommits);
    QFETCH(int, announced);
    TestHome home;
    ChangeNotifier &changes = home.context().changes();
    QSignalSpy entries(&changes, &ChangeNotifier::entriesChanged);
    {
        WriteTransaction outer(home.context().database());
        {
            // The inner transaction nests inside the outer one on the same database.
            WriteTransaction inner(home.context().database());
            // Many writes of one kind in a unit of work are announced as one change.
            for (int i = 0; i < 3; ++i)
                changes.entriesWritten(EntryKind::Payout, ChangeNotifier::Operation::Inserted,
                                       ChangeNotifier::Origin::ByHand);
            QCOMPARE(entries.count(), 0); // nothing is announced before the commit
            if (innerCommits)
                QVERIFY(inner.commit());
        }
        // Even after the inner commit nothing is announced while the outer transaction is open.
        QCOMPARE(entries.count(), 0);
        if (outerCommits)
            QVERIFY(outer.commit());
    }
    // Three writes of one kind collapse into the single announcement the row expects.
    QCOMPARE(entries.count(), announced);

    // Outside a transaction a change is announced at once.
    QSignalSpy members(&changes, &ChangeNotifier::membersChanged);
    changes.membersWritten();
    QCOMPARE(members.count(), 1);
}

void tst_Data::dialogFlagFallsWithTheLastGuard()
{
    // dialogOpen is true while at least one guard lives and drops only when the last guard is
    // destroyed.
    Session session;
    QVERIFY(!session.dialogOpen());
    {
        const DialogOpenGuard outer(session);
        {
            const DialogOpenGuard inner(session); // a dialog opened from a dialog
            QVERIFY(session.dialogOpen());
        }
        QVERIFY(session.dialogOpen());
    }
    QVERIFY(!session.dialogOpen());
}

FINANCE_TEST_OBJECT(tst_Data)
