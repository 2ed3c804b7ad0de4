#include "tst_data.h"
#include "tst_export.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    tst_Data data;
    failed += QTest::qExec(&data, argc, argv);
    tst_Export exports;
    failed += QTest::qExec(&exports, argc, argv);
    return failed == 0 ? 0 : 1;
}
