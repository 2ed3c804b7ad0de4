#include "common/scriptedprompt.h"
#include "common/testhome.h"

#include <QTest>

class tst_Data : public QObject
{
    Q_OBJECT
private slots:
    void newLedgerHasSeed();
};

void tst_Data::newLedgerHasSeed()
{
    TestHome home;
    QCOMPARE(home.scalar("select count(*) from t_sys_months").toInt(), 201 * 12);
}

QTEST_GUILESS_MAIN(tst_Data)
#include "tst_data.moc"
