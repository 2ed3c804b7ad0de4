/*
 * Runs the built upgrader as a separate process against an old ledger made by OldLedgerFixture,
 * then checks its exit status and printed text. For successful runs it also checks the new ledger
 * the upgrader left in the home folder. The data-driven test puts real temporary folders in place
 * of placeholder arguments before the process starts. The other test holds the single-instance
 * lock on the home folder the way the running finance program would, and checks that the upgrader
 * refuses and leaves the folder untouched.
 */
#include "common/testmain.h"
#include "data/singleinstance.h"
#include "oldledgerfixture.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class CommandLineTests : public QObject
{
    Q_OBJECT

private slots:
    void exitCodesAndSummary_data();
    void exitCodesAndSummary();
    void refusedWhileTheProgramRuns();
};

// Status 0 is a completed migration, 1 a file that cannot be used as a ledger, and 2 a command
// line that cannot be parsed; the printed text only has to appear somewhere in the output.
void CommandLineTests::exitCodesAndSummary_data()
{
    QTest::addColumn<QStringList>("arguments"); // HOME and OLD stand for the test's folders
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("printed");
    // With no --sets every data set is copied; the fixture's three incomes are all read and
    // written.
    QTest::newRow("all sets") << QStringList{"--home", "HOME", "--from", "OLD"} << 0
                              << QStringLiteral("财务收入数据：读取 3 条，写入 3 条");
    // Only the tasks are copied: the fixture holds three, but the one for a member the file does
    // not know is dropped, so 3 are read and 2 written.
    QTest::newRow("tasks only") << QStringList{"--home", "HOME", "--from", "OLD", "--sets", "autoer"} << 0
                                << QStringLiteral("自动录入设置数据：读取 3 条，写入 2 条");
    // "none" copies no data set, yet the run still succeeds, because the counters are replaced
    // anyway.
    QTest::newRow("counters only") << QStringList{"--home", "HOME", "--from", "OLD", "--sets", "none"} << 0
                                   << QStringLiteral("数据迁升成功");
    // The failure text here differs from the missing-file row below, so the two kinds of failure
    // are told apart.
    QTest::newRow("not a ledger") << QStringList{"--home", "HOME", "--from", "HOME/init1.ini"} << 1
                                  << QStringLiteral("数据文件错误,请制定正确的数据文件");
    QTest::newRow("missing file") << QStringList{"--home", "HOME", "--from", "HOME/none.mdb"} << 1
                                  << QStringLiteral("数据库连接失败,请重试!");
    // An unknown set name is an argument error (status 2), and the message repeats the name.
    QTest::newRow("unknown set") << QStringList{"--home", "HOME", "--from", "OLD", "--sets", "bills"} << 2
                                 << QStringLiteral("未知的数据：bills");
    // --from as the last argument has no value to take, which is also an argument error.
    QTest::newRow("from without value") << QStringList{"--home", "HOME", "--from"} << 2
                                        << QStringLiteral("选项 --from 缺少值");
}

void CommandLineTests::exitCodesAndSummary()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, printed);
    // Two separate folders keep the old file outside the home folder the upgrader writes into.
    QTemporaryDir home;
    QTemporaryDir oldFolder;
    const QString oldFile = oldFolder.filePath(QStringLiteral("old.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
    }
    // HOME is replaced before OLD, so "HOME/init1.ini" becomes a path inside the temporary home.
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("HOME"), home.path()).replace(QStringLiteral("OLD"), oldFile);
    QProcess program;
    program.start(QStringLiteral(UPGRADER_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    // Both streams are joined, so each expected message is found whichever stream the upgrader
    // uses for it.
    const QString out = QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    QVERIFY2(out.contains(printed), qPrintable(out));
    QCOMPARE(program.exitCode(), status);
    // Failed runs have no new ledger to inspect.
    if (status != 0)
        return;
    // A named connection keeps this check apart from any default connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cli-check"));
    db.setDatabaseName(home.filePath(QStringLiteral("database/q7_V1.1.mdb")));
    QVERIFY(db.open());
    {
        QSqlQuery query(db);
        // The warning-rule counter is replaced in every successful run, including "--sets none",
        // so it is at least 4 in all three rows.
        QVERIFY(query.exec(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'YJ'")));
        QVERIFY(query.next());
        QVERIFY(query.value(0).toInt() >= 4);
    }
    // The handle must be closed and released before removeDatabase, or the connection would still
    // be in use when it is removed.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("cli-check"));
}

void CommandLineTests::refusedWhileTheProgramRuns()
{
    QTemporaryDir home;
    QTemporaryDir oldFolder;
    const QString oldFile = oldFolder.filePath(QStringLiteral("old.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
    }
    SingleInstance program(home.path()); // the finance program, running on that folder
    QCOMPARE(program.acquire(), SingleInstance::Result::Acquired);
    // Hidden entries are listed too, so any file the upgrader created, such as a ledger, shows up
    // in the comparison.
    const QStringList before = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden);
    QProcess upgrader;
    upgrader.start(QStringLiteral(UPGRADER_PROGRAM), {"--home", home.path(), "--from", oldFile});
    QVERIFY(upgrader.waitForFinished(30000));
    // Only stderr is compared here, and it must hold the refusal message and nothing else once
    // trimmed.
    QCOMPARE(upgrader.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(upgrader.readAllStandardError()).trimmed(),
             QStringLiteral("请先退出墨篱家庭财务软件，再进行数据迁升。"));
    // Not even a ledger was created.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

FINANCE_TEST_OBJECT(CommandLineTests)

#include "tst_commandline.moc"
