/*
 * Writes ledger entries and warning rules straight into a TestHome database with parameterised
 * inserts. A failed insert fails the running test through QVERIFY. book picks the income or payout
 * table from the category code and numbers entries from one counter. addRule fills the remaining
 * columns with fixed values: dates, status and flags.
 */
#include "warningfixture.h"

#include "common/testhome.h"

#include <QTest>

namespace WarningFixture {

void book(TestHome &home, const QString &categoryCode, const QDate &date, double amount,
          const QString &account)
{
    // Static, so numbering continues across every TestHome in the process and entry numbers stay
    // distinct within one ledger.
    static int number = 0;
    // Codes starting with SR go to t_income and all others to t_payout. The name is spliced in as
    // %1 for the table and every column prefix, e.g. t_income with income_no and income_date.
    const QString table = categoryCode.startsWith(QLatin1String("SR")) ? QStringLiteral("income")
                                                                       : QStringLiteral("payout");
    QVERIFY(home.exec(QStringLiteral("insert into t_%1 (%1_no,%1_date,%1_account_cd,%1_item_cd,"
                                     "%1_amt) values (?,?,?,?,?)")
                          .arg(table),
                      {QStringLiteral("T%1").arg(++number), date.toString(Qt::ISODate), account,
                       categoryCode, amount}));
}

void addRule(TestHome &home, const QString &number, const QString &name,
             const QString &categoryCode, const QString &unit, double limit,
             const QString &wayFlag, const QString &account)
{
    QVERIFY(home.exec(QStringLiteral("insert into t_sys_warn (warn_no,warn_name,item_cd,begin_date,"
                                     "end_date,account_cd,cyc_unit,amt,warn_way_flag,status,"
                                     "warn_again_flag,warned_flag)"
                                     " values (?,?,?,'2020-01-01','2999-12-31',?,?,?,?,'ZT_01','1',0)"),
                      {number, name, categoryCode, account, unit, limit, wayFlag}));
}

} // namespace WarningFixture
