#pragma once

#include <QObject>

#include <memory>

// Every test program is one source folder's: each file of tests ends with
// FINANCE_TEST_OBJECT(Class), and the shared main (testmain.cpp) runs every registered object
// in link order. Every object runs; the program fails when any of them failed.
namespace TestObjects {

using Factory = std::unique_ptr<QObject> (*)();

bool add(Factory factory);
int runAll(int argc, char **argv);

} // namespace TestObjects

#define FINANCE_TEST_OBJECT(Class)                                                        \
    namespace {                                                                           \
    const bool registered##Class = TestObjects::add(                                      \
        []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); });           \
    }
