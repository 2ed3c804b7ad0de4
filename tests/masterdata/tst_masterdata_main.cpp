#include "tst_masterdata.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_MasterData data;
    return QTest::qExec(&data, argc, argv);
}
