#pragma once

#include <QObject>

#include <memory>

// Every test program is one source folder's: each file of tests ends with
// FINANCE_TEST_OBJECT(Class), and the shared main (testmain.cpp) runs every registered object
// in link order. Every object runs; the program fails when any of them failed.
//
// Objects registered with FINANCE_DESKTOP_TEST_OBJECT(Class) need a real X display: they run
// instead of the others when the environment variable named by desktopVariable() is set,
// which a test of the ordinary run does when it starts the program again on a display of
// its own.
namespace TestObjects {

using Factory = std::unique_ptr<QObject> (*)();

bool add(Factory factory);
bool addDesktop(Factory factory);
int runAll(int argc, char **argv);

inline const char *desktopVariable() { return "FINANCE_DESKTOP_TESTS"; }

} // namespace TestObjects

#define FINANCE_TEST_OBJECT(Class)                                                        \
    namespace {                                                                           \
    const bool registered##Class = TestObjects::add(                                      \
        []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); });           \
    }

#define FINANCE_DESKTOP_TEST_OBJECT(Class)                                                \
    namespace {                                                                           \
    const bool registered##Class = TestObjects::addDesktop(                               \
        []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); });           \
    }
