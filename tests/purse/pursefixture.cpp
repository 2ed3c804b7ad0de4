/*
 * Helpers shared by the purse tests. They add a purse of this account through PurseStore, insert
 * one purse of another account straight into the tables, and count a table's rows.
 */
#include "pursefixture.h"

#include "common/testhome.h"
#include "purse/pursestore.h"

#include <QTest>

QString PurseFixture::addPurse(TestHome &home, const QString &name, PurseKind kind, double opening,
                               const QDate &openingDate)
{
    Purse purse;
    purse.name = name;
    purse.kind = kind;
    purse.openingAmount = opening;
    purse.openingDate = openingDate;
    const Result<QString> added = PurseStore(home.context()).add(purse);
    // qFail records the failure but does not stop the calling test, which then continues with an
    // empty code.
    if (!added) {
        QTest::qFail(qPrintable(added.failure().text), __FILE__, __LINE__);
        return QString();
    }
    return *added;
}

QString PurseFixture::addForeignPurse(TestHome &home, const QString &name)
{
    // The code is fixed, and account ZH_002 is created only when missing, so other inserts under
    // ZH_002 can follow.
    const QString code = QStringLiteral("ZJ900");
    if (!home.scalar(QStringLiteral("select count(*) from t_sys_account where account_cd = 'ZH_002'")).toInt())
        home.exec(QStringLiteral("insert into t_sys_account values ('ZH_002', '爷爷奶奶', '')"));
    home.exec(QStringLiteral("insert into t_purse (purse_cd, account_cd, purse_name, purse_kind,"
                             " opening_amt, opening_date, enabled, sort_order)"
                             " values (?, 'ZH_002', ?, 'CXK', 0, '2026-01-01', 1, 1)"),
              {code, name});
    return code;
}

int PurseFixture::rows(TestHome &home, const QString &table)
{
    // The table name is pasted into the SQL text, so only fixed table names should be passed.
    return home.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}
