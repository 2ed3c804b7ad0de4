/*
 * Runs the logic tests and the window tests in one executable, under the single QApplication that
 * the widget tests need.
 */
#include "tst_masterdata.h"
#include "tst_masterdata_ui.h"

#include "common/testmain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_MasterData logic;
    tst_MasterDataWindows windows;
    return runTestObjects(argc, argv, {&logic, &windows});
}
