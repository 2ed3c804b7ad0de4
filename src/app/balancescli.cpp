/*
 * Logs in, reads each purse's balance as of today from PurseBalances, and prints the enabled
 * purses as tab-separated lines. The closing total comes from netWorth over every row, stopped
 * purses included. A failed login or read writes its text to err and returns 1.
 */
#include "app/balancescli.h"

#include "app/apptr.h"
#include "app/clilogin.h"
#include "app/clioutput.h"
#include "data/appclock.h"
#include "purse/pursebalances.h"
#include "purse/pursekind.h"

#include <QTextStream>

int BalancesCli::run(AppContext &context, const QString &accountName, QTextStream &in,
                     QTextStream &out, QTextStream &err)
{
    if (const Result<QString> name = CliLogin::logIn(context, accountName, in, err); !name)
        return CliOutput::refuse(err, name.failure().text, 1);
    const Result<QList<PurseBalance>> balances = PurseBalances(context).asOf(AppClock::today());
    if (!balances)
        return CliOutput::refuse(err, balances.failure().text, 1);
    for (const PurseBalance &row : *balances) {
        if (row.purse.enabled)
            CliOutput::line(out, {row.purse.name, PurseKinds::text(row.purse.kind),
                                  CliOutput::plain(row.balance)});
    }
    CliOutput::line(out, {AppTr::tr("合计"), CliOutput::plain(PurseBalances::netWorth(*balances))});
    out.flush();
    return 0;
}
