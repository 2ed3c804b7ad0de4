#include "common/testhome.h"
#include "common/testmain.h"
#include "oldledgerfixture.h"
#include "upgrader/migration.h"
#include "upgrader/migrationprogress.h"
#include "upgrader/oldledger.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

class RecordedProgress final : public MigrationProgress
{
public:
    void showText(const QString &text) override { texts << text; }
    void startRange(int count) override { ranges << count; }
    void advance() override { ++steps; }

    QStringList texts;
    QList<int> ranges;
    int steps = 0;
};

QStringList column(TestHome &home, const QString &statement)
{
    QSqlQuery query(home.context().database().connection());
    QStringList values;
    if (!query.exec(statement))
        return {QStringLiteral("failed: ") + statement};
    while (query.next()) {
        QStringList row;
        for (int i = 0; query.record().count() > i; ++i)
            row << query.value(i).toString();
        values << row.join(QLatin1Char('|'));
    }
    return values;
}

QByteArray bytesOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

Result<Migration::Summary> migrate(TestHome &home, const QString &oldFile, const QList<DataSet> &sets,
                                   RecordedProgress &progress)
{
    const Result<std::shared_ptr<OldLedger>> old =
        Migration::openOldFile(oldFile, home.context().paths().databaseFile());
    if (!old)
        return old.failure();
    return Migration(home.context(), **old).run(sets, progress);
}

} // namespace

class MigrationTests : public QObject
{
    Q_OBJECT

private slots:
    void everyDataSetIsCopiedWithNewKeys();
    void withNoDataSetOnlyTheCountersAreReplaced();
    void aFailureLeavesTheNewFileAsItWas();
    void filesThatAreNoLedgerAreRefused_data();
    void filesThatAreNoLedgerAreRefused();
    void emptyDataSetsCopyNothingAndGoOn();
    void keptRowsKeepTheirKeysFree();

private:
    QTemporaryDir m_dir;
};

void MigrationTests::everyDataSetIsCopiedWithNewKeys()
{
    TestHome home;
    const QString oldFile = m_dir.filePath(QStringLiteral("household.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
    }
    const QByteArray oldBytes = bytesOf(oldFile);
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, DataSets::all(), progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));

    // Entries in date order, numbered on from the old counters (SR 50, ZC 70).
    QCOMPARE(column(home, QStringLiteral("select income_no, income_date, income_amt, income_obj_cd,"
                                         " income_remark, isauto from t_income order by income_no")),
             (QStringList{QStringLiteral("SR51|2005-01-15|120|CY2||1"),
                          QStringLiteral("SR52|2005-02-01|88||红包|0"),
                          QStringLiteral("SR53|2005-03-02|3000.5|CY1|三月工资|0")}));
    QCOMPARE(column(home, QStringLiteral("select payout_no, payout_date, create_date, payout_item_cd,"
                                         " payout_remark from t_payout order by payout_no")),
             (QStringList{QStringLiteral("ZC71|2004-12-31|2004-12-31 08:00:00|ZC_01|"),
                          QStringLiteral("ZC72|2005-04-01|2005-04-01 12:00:00|ZC_0101|午饭 'A'")}));
    // Categories keep their codes and are enabled; other code values are the new file's own.
    QCOMPARE(column(home, QStringLiteral("select item_cd, item_name, parent_item_cd, max_value,"
                                         " sort_height, enable_flag from t_sys_item"
                                         " where item_type_cd in ('ZC','SR') order by item_cd")),
             (QStringList{QStringLiteral("SR_01|工资|0||0|1"), QStringLiteral("ZC_01|餐饮|0|0|0.5|1"),
                          QStringLiteral("ZC_0101|午饭|ZC_01|50|0.2|1")}));
    QCOMPARE(home.scalar(QStringLiteral("select count(*) from t_sys_item where item_cd = 'XB_09'")).toInt(), 0);
    QVERIFY(home.scalar(QStringLiteral("select count(*) from t_sys_item where item_type_cd = 'XB'")).toInt() > 0);
    QCOMPARE(column(home, QStringLiteral("select member_cd, member_name, create_date, birthDay,"
                                         " enable_flag, remark from t_sys_family order by member_cd")),
             (QStringList{QStringLiteral("CY1|爸爸|2004-01-01 00:00:00|1970-05-06|1|"),
                          QStringLiteral("CY2|O'Brien|2004-01-01 08:30:00||1|")}));
    // Tasks joined to their member by name; the one for an unknown member is left out; the
    // backup task of the new file stays.
    QCOMPARE(column(home, QStringLiteral("select autoer_no, autoer_name, obj_cd, amt, cyc_days"
                                         " from t_sys_autoer order by autoer_no")),
             (QStringList{QStringLiteral("JH1|数据库备份||0|1"), QStringLiteral("JH10|房租|CY1|1500|1"),
                          QStringLiteral("JH11|零花钱|CY2|20|2")}));
    QCOMPARE(column(home, QStringLiteral("select warn_no, warn_name, amt, warn_again_flag, remark"
                                         " from t_sys_warn")),
             (QStringList{QStringLiteral("YJ5|餐饮预警|800|1|注意")}));

    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'SR'")).toInt(), 53);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'JH'")).toInt(), 11);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'CY'")).toInt(), 3);

    QCOMPARE(summary->sets.size(), 6);
    QCOMPARE(summary->sets.at(4).read, 3);
    QCOMPARE(summary->sets.at(4).written, 2);
    QCOMPARE(progress.texts.first(), Migration::countersText());
    QCOMPARE(progress.texts.last(), Migration::finishedText());
    QCOMPARE(progress.ranges, (QList<int>{3, 2, 3, 2, 2, 1}));
    QVERIFY(QFile::exists(summary->backupFile));
    QCOMPARE(bytesOf(oldFile), oldBytes);
}

void MigrationTests::withNoDataSetOnlyTheCountersAreReplaced()
{
    TestHome home;
    const QString oldFile = m_dir.filePath(QStringLiteral("counters.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
    }
    const QString tables = QStringLiteral(
        "select (select count(*) from t_income) || '/' || (select count(*) from t_payout) || '/' ||"
        " (select group_concat(item_cd || enable_flag) from t_sys_item) || '/' ||"
        " (select count(*) from t_sys_family) || '/' || (select group_concat(autoer_no) from t_sys_autoer)"
        " || '/' || (select count(*) from t_sys_warn)");
    const QString before = home.scalar(tables).toString();
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, {}, progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    QCOMPARE(home.scalar(tables).toString(), before);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'ZC'")).toInt(), 70);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'YJ'")).toInt(), 4);
    QCOMPARE(progress.texts, (QStringList{Migration::countersText(), Migration::finishedText()}));
}

void MigrationTests::aFailureLeavesTheNewFileAsItWas()
{
    const QString oldFile = m_dir.filePath(QStringLiteral("broken.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
        // Two members under one code: the fourth data set cannot be written.
        old.exec(QStringLiteral("insert into t_sys_family values ('CY1','二号','2004-01-01','XB_01','','',1,'')"));
    }
    TestHome home;
    const QString ledger = home.context().paths().databaseFile();
    home.context().database().close();
    const QByteArray before = bytesOf(ledger);
    AppContext context(home.home(), QStringLiteral("failure-run"));
    QCOMPARE(context.start(), AppContext::StartStatus::Ready);
    const Result<std::shared_ptr<OldLedger>> old = Migration::openOldFile(oldFile, ledger);
    QVERIFY(old.ok());
    RecordedProgress progress;
    const Result<Migration::Summary> summary = Migration(context, **old).run(DataSets::all(), progress);
    QVERIFY(!summary.ok());
    QVERIFY(summary.failure().text.startsWith(Migration::failedMessage()));
    QVERIFY(progress.texts.contains(DataSets::runningText(DataSet::Family)));
    context.database().close();
    QCOMPARE(bytesOf(ledger), before);
    const QStringList backups = QDir(home.context().paths().defaultBackupFolder()).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    QVERIFY(backups.first().endsWith(QStringLiteral("WJ1_q7_V1.1.mdb")));
}

void MigrationTests::filesThatAreNoLedgerAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("statement");
    QTest::newRow("text file") << QByteArray("not a database\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("other SQLite database") << QByteArray()
                                           << QStringLiteral("create table t_other (a text)");
}

void MigrationTests::filesThatAreNoLedgerAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, statement);
    TestHome home;
    const QString file = m_dir.filePath(QStringLiteral("%1.mdb").arg(QTest::currentDataTag()));
    if (statement.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(statement));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    const Result<std::shared_ptr<OldLedger>> old =
        Migration::openOldFile(file, home.context().paths().databaseFile());
    QVERIFY(!old.ok());
    QCOMPARE(old.failure().text, QStringLiteral("数据文件错误,请制定正确的数据文件"));
}

void MigrationTests::emptyDataSetsCopyNothingAndGoOn()
{
    TestHome home;
    const QString oldFile = m_dir.filePath(QStringLiteral("empty.mdb"));
    { OldLedgerFixture old(oldFile); }
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, DataSets::all(), progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    QCOMPARE(progress.ranges, (QList<int>{0, 0, 0, 0, 0, 0}));
    QCOMPARE(progress.texts.last(), Migration::finishedText());
    QCOMPARE(home.scalar(QStringLiteral("select count(*) from t_sys_item where item_type_cd in ('ZC','SR')")).toInt(), 0);
}

// Counters of the old file below keys the new file keeps would hand out those keys again.
void MigrationTests::keptRowsKeepTheirKeysFree()
{
    TestHome home;
    home.exec(QStringLiteral("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC900', '2026-01-01', 1)"));
    const QString oldFile = m_dir.filePath(QStringLiteral("low-counters.mdb"));
    { OldLedgerFixture old(oldFile); }
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, {DataSet::Income}, progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'ZC'")).toInt(), 900);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'JH'")).toInt(), 1);
    QCOMPARE(home.context().sequence().CreateSequSEQ(QStringLiteral("ZC_")).valueOr(QString()),
             QStringLiteral("ZC_%1").arg(home.scalar(QStringLiteral(
                 "select count(*) + 1 from t_sys_item where item_type_cd = 'ZC' and parent_item_cd = '0'")).toInt()));
}

FINANCE_TEST_OBJECT(MigrationTests)

#include "tst_migration.moc"
