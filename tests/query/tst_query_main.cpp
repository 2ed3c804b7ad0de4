#include "tst_query.h"
#include "tst_query_ui.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    tst_Query logic;
    failed += QTest::qExec(&logic, argc, argv);
    tst_QueryWindows windows;
    failed += QTest::qExec(&windows, argc, argv);
    return failed == 0 ? 0 : 1;
}
