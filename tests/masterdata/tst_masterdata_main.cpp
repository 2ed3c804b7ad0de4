#include "tst_masterdata.h"
#include "tst_masterdata_ui.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    tst_MasterData logic;
    failed += QTest::qExec(&logic, argc, argv);
    tst_MasterDataWindows windows;
    failed += QTest::qExec(&windows, argc, argv);
    return failed == 0 ? 0 : 1;
}
