#include "common/testmain.h"

#include "data/passwordhashcost.h"

#include <QApplication>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTest>

#include <vector>

namespace {

struct Registration
{
    QString name;
    TestObjects::Factory factory;
};

std::vector<Registration> &registry()
{
    static std::vector<Registration> registrations;
    return registrations;
}

std::vector<Registration> &desktopRegistry()
{
    static std::vector<Registration> registrations;
    return registrations;
}

// Every object runs in exactly one of a split program's entries: the named ones in their own,
// the rest in the entry that names them after "-".
bool selected(const QString &name)
{
    QString selection = qEnvironmentVariable(TestObjects::selectionVariable());
    if (selection.isEmpty())
        return true;
    const bool except = selection.startsWith(QLatin1Char('-'));
    if (except)
        selection.remove(0, 1);
    return selection.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(name) != except;
}

// Test ledgers are written with the programs' full durability, a sync per commit, and thrown
// away at once; on a memory file system those syncs cost nothing, on a disk they are most of a
// test program's time. Taken only when the machine offers one with room to spare and the
// caller has not chosen a folder.
void preferMemoryTempFolder()
{
    if (qEnvironmentVariableIsSet("TMPDIR"))
        return;
    const QString memoryFolder = QStringLiteral("/dev/shm");
    const QStorageInfo storage(memoryFolder);
    constexpr qint64 roomToSpare = qint64(1) << 30;
    if (storage.isValid() && storage.fileSystemType() == "tmpfs"
        && storage.bytesAvailable() > roomToSpare && QFileInfo(memoryFolder).isWritable())
        qputenv("TMPDIR", memoryFolder.toLocal8Bit());
}

} // namespace

bool TestObjects::add(const char *name, Factory factory)
{
    registry().push_back({QString::fromLatin1(name), factory});
    return true;
}

bool TestObjects::addDesktop(const char *name, Factory factory)
{
    desktopRegistry().push_back({QString::fromLatin1(name), factory});
    return true;
}

int TestObjects::runAll(int argc, char **argv)
{
    int failed = 0;
    int ran = 0;
    const bool onDesktop = qEnvironmentVariableIsSet(desktopVariable());
    // The desktop run is started by a selected object and runs the objects its starter names
    // in the variable ("DesktopHideTests"), or all of them for "1".
    const QStringList desktopObjects = qEnvironmentVariable(desktopVariable()).split(QLatin1Char(','));
    for (const Registration &registration : onDesktop ? desktopRegistry() : registry()) {
        if (onDesktop ? !desktopObjects.contains(QLatin1String("1")) && !desktopObjects.contains(registration.name)
                      : !selected(registration.name))
            continue;
        ++ran;
        // Made just before it runs, so no object sees the state another one's construction left.
        const std::unique_ptr<QObject> object = registration.factory();
        failed += QTest::qExec(object.get(), argc, argv);
    }
    if (ran == 0) {
        // A selection that matches nothing is a renamed object, not a pass.
        qCritical("No test object matches %s=%s", selectionVariable(),
                  qPrintable(qEnvironmentVariable(selectionVariable())));
        return 1;
    }
    return failed == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    preferMemoryTempFolder();
    QApplication app(argc, argv);
    // Sizes in the window tests are in pixels of a 96-dpi screen, whatever the machine has.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    // Test ledgers are thrown away; the tests of hashing restore the real cost themselves.
    PasswordHashCost::set(PasswordHashCost::Level::MinimalForTests);
    return TestObjects::runAll(argc, argv);
}
