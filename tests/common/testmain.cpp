#include "common/testmain.h"

#include <QApplication>
#include <QTest>

#include <vector>

namespace {

std::vector<TestObjects::Factory> &registry()
{
    static std::vector<TestObjects::Factory> factories;
    return factories;
}

std::vector<TestObjects::Factory> &desktopRegistry()
{
    static std::vector<TestObjects::Factory> factories;
    return factories;
}

} // namespace

bool TestObjects::add(Factory factory)
{
    registry().push_back(factory);
    return true;
}

bool TestObjects::addDesktop(Factory factory)
{
    desktopRegistry().push_back(factory);
    return true;
}

int TestObjects::runAll(int argc, char **argv)
{
    int failed = 0;
    const bool onDesktop = qEnvironmentVariableIsSet(desktopVariable());
    for (const Factory factory : onDesktop ? desktopRegistry() : registry()) {
        // Made just before it runs, so no object sees the state another one's construction left.
        const std::unique_ptr<QObject> object = factory();
        failed += QTest::qExec(object.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Sizes in the window tests are in pixels of a 96-dpi screen, whatever the machine has.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    return TestObjects::runAll(argc, argv);
}
