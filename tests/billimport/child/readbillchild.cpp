// Reads one bill file as the program does, in a process of its own, so that a test can bound
// the time and memory a read takes: prints the failure and ends with 1 when the file is
// refused, ends with 0 when it was read.
#include "billimport/billfile.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>

int main(int argc, char **argv)
{
    // Far more than reading a bill takes, and soon reached by a read that never ends.
    constexpr rlim_t memory = 1024ul * 1024 * 1024;
    const rlimit cap{memory, memory};
    setrlimit(RLIMIT_AS, &cap);
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const Result<BillTable> rows = BillFile::read(QString::fromLocal8Bit(argv[1]));
    QTextStream(stdout) << (rows ? QStringLiteral("read") : rows.failure().text) << Qt::endl;
    return rows ? 0 : 1;
}
