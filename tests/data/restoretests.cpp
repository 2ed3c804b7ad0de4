/*
 * Tests LedgerRestore and LedgerBackup on a TestHome ledger, plus how SettingFolders reads stored
 * folders. makeBackup inserts one expense, copies the database with LedgerBackup::copyTo and
 * deletes the expense again, so a backup differs from the live ledger by just that row. A refused
 * restore must leave the live ledger's bytes, the backup folder and the change signals untouched.
 * An accepted restore must replace the ledger byte for byte, emit aboutToRestore and then
 * restored, and keep the replaced ledger as a backup. Other tests cover backup names taken from
 * the WJ counter, copies that never overwrite a file, and the sweeping of leftover partial copies.
 */
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/appcontext.h"
#include "data/defaultsettings.h"
#include "data/inifile.h"
#include "data/ledgerbackup.h"
#include "data/ledgerrestore.h"
#include "data/settingfolders.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class RestoreTests : public QObject
{
    Q_OBJECT
private slots:
    void unusableFilesReplaceNothing_data();
    void unusableFilesReplaceNothing();
    void restoreBringsTheBackupBackByteForByte();
    void theLiveLedgerItselfIsRefused();
    void backupNamesDifferOnOneDay();
    void backupAfterARestoreKeepsTheSafetyCopy();
    void copyNeverReplacesAFile();
    void leftoversOfCutOffCopiesAreSwept_data();
    void leftoversOfCutOffCopiesAreSwept();
    void folderSettingsFollowAMovedProgramFolder_data();
    void folderSettingsFollowAMovedProgramFolder();
};

namespace {

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    // True only when the whole array was written; any earlier content is truncated first.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A backup of the test ledger with one expense in it, made the way the program makes them.
QString makeBackup(TestHome &home, const QString &folder, const QString &name)
{
    const QString file = QDir(folder).filePath(name);
    if (!home.exec("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC77', '2026-06-01', 77)"))
        return {};
    // The expense is deleted again whether or not the copy worked, so the live ledger is
    // unchanged; an empty path tells the caller the copy failed.
    const bool copied = bool(LedgerBackup::copyTo(home.context().database(), file));
    home.exec("delete from t_payout where payout_no = 'ZC77'");
    return copied ? file : QString();
}

} // namespace

void RestoreTests::unusableFilesReplaceNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged") << "damaged" << "这个帐本文件已经损坏。";
    // Every page reads well; only comparing an index with its table finds the fault.
    QTest::newRow("an index that disagrees with its table") << "index" << "这个帐本文件已经损坏。";
    QTest::newRow("another program's database") << "foreign" << "这个文件不是本程序的帐本。";
    QTest::newRow("a newer ledger") << "newer" << "这个帐本是更新版本的程序写的，本程序不能使用它。";
    QTest::newRow("an empty file") << "empty" << "这个文件不是本程序的帐本。";
    QTest::newRow("no such file") << "missing" << "找不到要还原的文件";
}

void RestoreTests::unusableFilesReplaceNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestHome home;
    QTemporaryDir folder;
    const QString chosen = folder.filePath("chosen.mdb");
    // foreign is an SQLite file without the ledger's tables, empty has no bytes and missing is
    // never written; every other kind starts from a real backup and is then altered.
    if (kind == "foreign") {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(chosen);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("create table notes (text)"));
        db.close();
        // The handle is dropped before removeDatabase, which should run with no QSqlDatabase still
        // holding the connection.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("foreign");
    } else if (kind == "empty") {
        QVERIFY(writeBytes(chosen, {}));
    } else if (kind != "missing") {
        QVERIFY(!makeBackup(home, folder.path(), "chosen.mdb").isEmpty());
        if (kind == "newer") {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
            db.setDatabaseName(chosen);
            QVERIFY(db.open());
            // A user_version far above the ledger's own makes restore report the file as written
            // by a newer program.
            QVERIFY(QSqlQuery(db).exec("PRAGMA user_version = 99"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("newer");
        } else if (kind == "index") {
            // The date index said to hold the amounts: its entries no longer match the rows.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "index");
            db.setDatabaseName(chosen);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // writable_schema lets the stored index definition be rewritten without rebuilding the
            // index, so its entries still hold the old columns and only an integrity check sees
            // the mismatch.
            QVERIFY(query.exec("PRAGMA writable_schema = ON"));
            QVERIFY(query.exec("update sqlite_master set sql = 'CREATE INDEX ix_payout_date"
                               " ON t_payout (payout_amt, create_date)' where name = 'ix_payout_date'"));
            QVERIFY(query.exec("PRAGMA writable_schema = OFF"));
            db.close();
            query = QSqlQuery();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("index");
        } else {
            QByteArray bytes = bytesOf(chosen);
            // Fills bytes 12288 to 16383, the fourth page at a 4096-byte page size, with 0xAB.
            bytes.replace(3 * 4096, 4096, QByteArray(4096, '\xAB'));
            QVERIFY(writeBytes(chosen, bytes));
        }
    }
    const QString live = home.context().paths().databaseFile();
    // The live file's bytes before the attempt; a refusal must leave them exactly as they were.
    const QByteArray before = bytesOf(live);
    QSignalSpy aboutToRestore(&home.context().changes(), &ChangeNotifier::aboutToRestore);
    QSignalSpy restored(&home.context().changes(), &ChangeNotifier::restored);
    const Result<> result = LedgerRestore::restore(home.context(), chosen, folder.filePath("back"));
    QVERIFY(!result);
    // startsWith lets the failure text add detail after the expected reason.
    QVERIFY2(result.failure().text.startsWith(reason), qPrintable(result.failure().text));
    QCOMPARE(bytesOf(live), before);
    QVERIFY(!QDir(folder.filePath("back")).exists()); // checked before anything was done
    // Nothing was told to let go of the ledger for a file that is refused.
    QCOMPARE(aboutToRestore.size(), 0);
    QCOMPARE(restored.size(), 0);
    QCOMPARE(home.scalar("select count(*) from t_sys_account").toInt(), 1); // still open
}

void RestoreTests::restoreBringsTheBackupBackByteForByte()
{
    TestHome home;
    QTemporaryDir folder;
    // The backup holds ZC77 and the live ledger then gets ZC88 instead, so each side is told apart
    // by its one expense.
    const QString chosen = makeBackup(home, folder.path(), "2026-06-01WJ3_q7_V1.1.mdb");
    QVERIFY(!chosen.isEmpty());
    QVERIFY(home.exec("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC88', '2026-06-17', 88)"));
    QSignalSpy restored(&home.context().changes(), &ChangeNotifier::restored);
    // Told once, while the ledger that goes is still the open one, and before the new one.
    QStringList heardBefore;
    // Records the state at the moment aboutToRestore fires: the database must still be open,
    // restored must not have fired yet, and the old ZC88 row must still be there.
    QObject::connect(&home.context().changes(), &ChangeNotifier::aboutToRestore, [&] {
        heardBefore << QString("%1 open, restored %2, %3")
                           .arg(home.context().database().isOpen())
                           .arg(restored.size())
                           .arg(home.scalar("select group_concat(payout_no) from t_payout").toString());
    });
    QString savedAs;
    const Result<> result =
        LedgerRestore::restore(home.context(), chosen, folder.filePath("back"), &savedAs);
    QVERIFY2(result, qPrintable(result.failure().text));
    QCOMPARE(heardBefore, QStringList{"1 open, restored 0, ZC88"});
    QCOMPARE(restored.size(), 1);

    const QString live = home.context().paths().databaseFile();
    QCOMPARE(bytesOf(live), bytesOf(chosen));
    // No rollback journal may remain beside the restored file.
    QVERIFY(!QFile::exists(live + "-journal"));
    // Nothing left of the swap; the marker says the restored ledger is open.
    QCOMPARE(QDir(QFileInfo(live).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"q7_V1.1.mdb", "q7_V1.1.mdb.inuse"}));
    // The program works on the restored ledger.
    QCOMPARE(home.scalar("select group_concat(payout_no) from t_payout").toString(), QString("ZC77"));
    QVERIFY(home.exec("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC99', '2026-06-17', 9)"));
    // The ledger as it was before is kept as a backup of its own.
    QCOMPARE(QFileInfo(savedAs).absolutePath(), folder.filePath("back"));
    QVERIFY(LedgerBackup::check(savedAs));
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "before");
    db.setDatabaseName(savedAs);
    QVERIFY(db.open());
    QSqlQuery query(db);
    QVERIFY(query.exec("select group_concat(payout_no) from t_payout") && query.next());
    QCOMPARE(query.value(0).toString(), QString("ZC88"));
    // The query and the handle are released before removeDatabase, so the connection is no longer
    // in use.
    query = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("before");
}

void RestoreTests::theLiveLedgerItselfIsRefused()
{
    TestHome home;
    QTemporaryDir folder;
    const QString live = home.context().paths().databaseFile();
    // Restoring from the live file itself fails, and the ledger stays open and readable.
    QVERIFY(!LedgerRestore::restore(home.context(), live, folder.path()));
    QCOMPARE(home.scalar("select count(*) from t_sys_account").toInt(), 1);
}

void RestoreTests::backupNamesDifferOnOneDay()
{
    TestHome home;
    QTemporaryDir folder;
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        // Each call takes the next WJ number, 1 and then 2, which goes into the file name, so two
        // backups on one day never share a name.
        const QString number = *home.context().sequence().CreateSequSEQ("WJ");
        const QString name = LedgerBackup::fileName(QDate(2026, 6, 17), number, "q7_V1.1.mdb");
        QVERIFY(LedgerBackup::copyTo(home.context().database(), QDir(folder.path()).filePath(name)));
        names << name;
    }
    QCOMPARE(names, (QStringList{"2026-06-17WJ1_q7_V1.1.mdb", "2026-06-17WJ2_q7_V1.1.mdb"}));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), names);
}

void RestoreTests::backupAfterARestoreKeepsTheSafetyCopy()
{
    TestHome home;
    QTemporaryDir folder;
    // copyInto names the file itself from the date and the next WJ number, here 1.
    const Result<QString> first = LedgerBackup::copyInto(home.context(), folder.path());
    QVERIFY2(first, qPrintable(first.failure().text));
    QVERIFY(home.exec("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC88', '2026-06-17', 88)"));
    QString safetyCopy;
    // The safety copy of the ledger as it was before the restore takes WJ2.
    QVERIFY(LedgerRestore::restore(home.context(), *first, folder.path(), &safetyCopy));
    QCOMPARE(QFileInfo(safetyCopy).fileName(), QString("2026-06-17WJ2_q7_V1.1.mdb"));
    const QByteArray safetyBytes = bytesOf(safetyCopy);

    // The restored ledger's counter still stands at 1: its next number names a file in use.
    const Result<QString> next = LedgerBackup::copyInto(home.context(), folder.path());
    QVERIFY2(next, qPrintable(next.failure().text));
    // copyInto skips WJ2, whose name is taken, and writes WJ3, leaving the safety copy's bytes
    // untouched.
    QCOMPARE(QFileInfo(*next).fileName(), QString("2026-06-17WJ3_q7_V1.1.mdb"));
    QCOMPARE(bytesOf(safetyCopy), safetyBytes);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"2026-06-17WJ1_q7_V1.1.mdb", "2026-06-17WJ2_q7_V1.1.mdb",
                          "2026-06-17WJ3_q7_V1.1.mdb"}));
    // The counter moved past every name in use.
    QCOMPARE(home.scalar("select curr_value from t_sys_seq where seq_type = 'WJ'").toInt(), 3);
}

void RestoreTests::copyNeverReplacesAFile()
{
    TestHome home;
    QTemporaryDir folder;
    const QString taken = QDir(folder.path()).filePath("2026-06-17WJ1_q7_V1.1.mdb");
    QVERIFY(writeBytes(taken, "an earlier copy"));
    // The target name already exists, so copyTo must fail rather than overwrite it, and must add
    // no file of its own.
    const Result<> copied = LedgerBackup::copyTo(home.context().database(), taken);
    QVERIFY(!copied);
    QVERIFY2(copied.failure().text.contains("已经存在"), qPrintable(copied.failure().text));
    QCOMPARE(bytesOf(taken), QByteArray("an earlier copy"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"2026-06-17WJ1_q7_V1.1.mdb"});
}

void RestoreTests::leftoversOfCutOffCopiesAreSwept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("swept");
    // A tag of 32 hexadecimal characters; the short-tag row shows that a four-character tag is not
    // swept.
    const QString tag = "0123456789abcdef0123456789abcdef";
    // Only hidden names, with a leading dot, a full tag and a .partial or .partial-journal ending,
    // are swept.
    QTest::newRow("cut-off copy") << ".q7_V1.1.mdb." + tag + ".partial" << true;
    QTest::newRow("its journal") << ".q7_V1.1.mdb." + tag + ".partial-journal" << true;
    QTest::newRow("cut-off named copy") << ".2026-06-01WJ9_q7_V1.1.mdb." + tag + ".partial" << true;
    QTest::newRow("a user's partial file") << "notes.partial" << false;
    QTest::newRow("short tag") << ".q7_V1.1.mdb.0123.partial" << false;
    QTest::newRow("not hidden") << "q7_V1.1.mdb." + tag + ".partial" << false;
    QTest::newRow("a backup") << "2026-06-01WJ9_q7_V1.1.mdb" << false;
}

void RestoreTests::leftoversOfCutOffCopiesAreSwept()
{
    QFETCH(QString, name);
    QFETCH(bool, swept);
    TestHome home;
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(name);
    QVERIFY(writeBytes(file, QByteArray(4096, 'x')));
    // Making a backup into the folder is what triggers the sweep; the new copy must exist either
    // way.
    const Result<QString> copied = LedgerBackup::copyInto(home.context(), folder.path());
    QVERIFY2(copied, qPrintable(copied.failure().text));
    QCOMPARE(QFile::exists(file), !swept);
    QVERIFY(QFile::exists(*copied));
}

void RestoreTests::folderSettingsFollowAMovedProgramFolder_data()
{
    QTest::addColumn<QString>("stored");   // the backup folder as the settings file holds it
    QTest::addColumn<QString>("expected"); // where backups go, "<home>" the program folder
    // No stored value and an empty stored value both fall back to database/back under the program
    // folder.
    QTest::newRow("delivered") << "" << "<home>/database/back";
    QTest::newRow("empty") << "=" << "<home>/database/back";
    // A relative folder is resolved against the program folder, so it follows a move.
    QTest::newRow("inside, relative") << "备份" << "<home>/备份";
    QTest::newRow("outside, absolute from an older version") << "/media/u盘/备份" << "/media/u盘/备份";
}

void RestoreTests::folderSettingsFollowAMovedProgramFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QTemporaryDir first;
    QTemporaryDir moved;
    {
        // The block ends this IniFile before the file is copied; "=" in the data stores an empty
        // value, while an empty entry stores nothing beyond the delivered defaults.
        const IniFile settings(AppPaths(first.path()).iniFile());
        QVERIFY(DefaultSettings::writeDelivered(settings, first.path()));
        if (stored == "=")
            QVERIFY(settings.setIniValue("fileName", "backUpFile", ""));
        else if (!stored.isEmpty())
            QVERIFY(settings.setIniValue("fileName", "backUpFile", stored));
    }
    // The program folder is moved: its settings file comes along, the old folder is gone.
    QVERIFY(QFile::copy(first.filePath("init1.ini"), moved.filePath("init1.ini")));
    // Removing the first folder makes sure nothing can still resolve against it.
    QVERIFY(first.remove());
    const AppPaths paths(moved.path());
    const IniFile settings(paths.iniFile());
    QCOMPARE(SettingFolders::backupFolder(settings, paths),
             QString(expected).replace("<home>", moved.path()));
    // The export folder, never set here, defaults to exportdata under the moved folder.
    QCOMPARE(SettingFolders::exportFolder(settings, paths), moved.path() + "/exportdata");
    // Saving a folder inside the program folder stores it relative to it.
    QCOMPARE(SettingFolders::stored(moved.path() + "/database/back", paths), QString("database/back"));
    // A folder outside the program folder is stored as its absolute path.
    QCOMPARE(SettingFolders::stored("/media/u盘/备份", paths), QString("/media/u盘/备份"));
}

FINANCE_TEST_OBJECT(RestoreTests)
#include "restoretests.moc"
