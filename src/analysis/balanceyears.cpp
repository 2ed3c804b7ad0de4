#include "analysis/balanceyears.h"

#include "data/datamodule.h"

Result<QList<int>> BalanceYears::of(const DataModule &data)
{
    // One look into the date indexes per year, from the newest day down: each step asks for
    // the latest day before the year just found, so a ledger of decades costs a few dozen
    // index seeks, not a read of every entry.
    const QString latestBefore = QStringLiteral(
        "select max(d) from (select max(payout_date) as d from t_payout where payout_date < :before"
        " union all select max(income_date) from t_income where income_date < :before)");
    QList<int> years;
    // Above every date text: digits sort before letters, and no date begins with "~".
    QString before = QStringLiteral("~");
    QSqlQuery query = data.newQuery();
    for (;;) {
        if (const Result<> ran =
                data.exeQuery(SqlStatement(latestBefore, {{QStringLiteral(":before"), before}}), query);
            !ran)
            return ran.failure();
        if (!query.next() || query.value(0).isNull())
            return years;
        const QString latest = query.value(0).toString();
        bool ok = latest.size() >= 5 && latest.at(4) == QLatin1Char('-');
        const int year = ok ? latest.left(4).toInt(&ok) : 0;
        if (ok && year > 0) {
            years << year;
            // Every day of that year sorts at or after "yyyy-".
            before = latest.left(5);
        } else {
            before = latest;
        }
        query.finish();
    }
}
