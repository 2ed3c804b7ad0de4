/*
 * Runs the query logic tests and the query window tests together in one QApplication.
 */
#include "tst_query.h"
#include "tst_query_ui.h"

#include "common/testmain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_Query logic;
    tst_QueryWindows windows;
    return runTestObjects(argc, argv, {&logic, &windows});
}
