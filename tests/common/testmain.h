#pragma once

#include <QObject>
#include <QTest>

#include <initializer_list>

// Several test objects in one program, one program per source folder: every object runs,
// and the program fails when any of them failed.
inline int runTestObjects(int argc, char **argv, std::initializer_list<QObject *> objects)
{
    int failed = 0;
    for (QObject *object : objects)
        failed += QTest::qExec(object, argc, argv);
    return failed == 0 ? 0 : 1;
}
