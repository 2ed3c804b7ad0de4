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
// its own. The variable names the objects to run ("DesktopHideTests"), or "1" for all.
//
// A long program is run as several ctest entries (finance_split_test in tests/CMakeLists.txt):
// the variable named by selectionVariable() then holds the objects to run ("HideTests,tst_App")
// or, after a leading "-", the ones to leave to the other entries.
namespace TestObjects {

using Factory = std::unique_ptr<QObject> (*)();

bool add(const char *name, Factory factory);
bool addDesktop(const char *name, Factory factory);
int runAll(int argc, char **argv);

inline const char *desktopVariable() { return "FINANCE_DESKTOP_TESTS"; }
inline const char *selectionVariable() { return "FINANCE_TEST_OBJECTS"; }

} // namespace TestObjects

#define FINANCE_TEST_OBJECT(Class)                                                        \
    namespace {                                                                           \
    const bool registered##Class = TestObjects::add(                                      \
        #Class, []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); });           \
    }

#define FINANCE_DESKTOP_TEST_OBJECT(Class)                                                \
    namespace {                                                                           \
    const bool registered##Class = TestObjects::addDesktop(                               \
        #Class, []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); });           \
    }
