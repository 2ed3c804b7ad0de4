/*
 * Runs the data tests and the export tests in one executable, sharing a single QApplication.
 */
#include "tst_data.h"
#include "tst_export.h"

#include "common/testmain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_Data data;
    tst_Export exports;
    return runTestObjects(argc, argv, {&data, &exports});
}
