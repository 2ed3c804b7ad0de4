#include "billimport/billfile.h"
#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Opening the file a user or a script names: only a regular file, and no more of it than a
// bill can be.
class BillFileTests : public QObject
{
    Q_OBJECT
private slots:
    void readNoFurtherThanTheLimit_data();
    void readNoFurtherThanTheLimit();
    void endlessFilesAreRefusedAtOnce_data();
    void endlessFilesAreRefusedAtOnce();
};

namespace {

constexpr qint64 limit = 100;

// A CSV file of exactly size bytes.
QString csvOfSize(const QTemporaryDir &dir, qint64 size)
{
    QByteArray bytes = QByteArray("a,b\n").repeated(int(size / 4 + 1)).left(size);
    QFile file(dir.filePath("bill.csv"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
        qFatal("cannot write the fixture bill");
    return file.fileName();
}

} // namespace

void BillFileTests::readNoFurtherThanTheLimit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("refusal"); // empty: read
    QTest::newRow("at the limit") << "csv:100" << "";
    QTest::newRow("a byte past the limit") << "csv:101" << "太大，不像是一份账单";
    // The system reports 0 bytes for the files under /proc, whatever they hold.
    QTest::newRow("larger than its reported size") << "/proc/self/maps" << "太大，不像是一份账单";
    QTest::newRow("a folder") << "folder" << "不是一个普通文件";
    QTest::newRow("missing") << "missing" << "无法打开账单文件";
}

void BillFileTests::readNoFurtherThanTheLimit()
{
    QFETCH(QString, file);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    QString path = file;
    if (file.startsWith("csv:"))
        path = csvOfSize(dir, file.mid(4).toLongLong());
    else if (file == "folder")
        path = dir.path();
    else if (file == "missing")
        path = dir.filePath("nothing.csv");
    else if (!QFile::exists(path))
        QSKIP("no /proc here");

    const Result<BillTable> rows = BillFile::read(path, limit);
    if (refusal.isEmpty()) {
        QVERIFY2(rows, qPrintable(rows.failure().text));
        QCOMPARE(rows->first(), (QStringList{"a", "b"}));
        return;
    }
    QVERIFY(!rows);
    QVERIFY2(rows.failure().text.contains(refusal), qPrintable(rows.failure().text));
    QVERIFY2(rows.failure().text.contains(path), qPrintable(rows.failure().text));
}

void BillFileTests::endlessFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("a device that never ends") << "/dev/zero";
    QTest::newRow("a pipe nobody writes to") << "fifo";
}

// Read in a child process: a read that waits or grows without end would hang or kill the test.
void BillFileTests::endlessFilesAreRefusedAtOnce()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    QString path = file;
    if (file == "fifo") {
        path = dir.filePath("bill.csv");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QProcess child;
    child.start(READ_BILL_CHILD, {path});
    QVERIFY(child.waitForStarted());
    const bool finished = child.waitForFinished(10000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(finished, "the read did not end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QVERIFY2(output.contains(path) && output.contains("不是一个普通文件"), qPrintable(output));
}

FINANCE_TEST_OBJECT(BillFileTests)
#include "billfiletests.moc"
