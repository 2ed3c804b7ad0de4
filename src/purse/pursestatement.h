#pragma once

#include "data/result.h"

#include <QDate>
#include <QList>
#include <QString>

class AppContext;

// One line of a purse's statement: its opening, an entry booked in it, or a transfer in or
// out, with what the purse holds after it.
struct StatementRow
{
    enum class Kind { Opening, Income, Payout, TransferIn, TransferOut };

    QDate date;
    Kind kind = Kind::Opening;
    QString number;     // the entry's or transfer's number; empty for the opening
    QString createdAt;  // time of entry; empty for the opening
    QString detail;     // the category of an entry, the other purse of a transfer
    QString remark;
    double amount = 0;  // into the purse above 0, out of it below
    double balance = 0; // after this line

    static QString kindText(Kind kind); // "期初余额", "收入", "支出", "转入", "转出"
};

// What happened in one purse of the logged-in account, oldest first: the opening on its
// date, then every entry and transfer by day and time of entry, each with the running
// balance. The last line's balance is what PurseBalances gives for its day.
class PurseStatement
{
public:
    explicit PurseStatement(AppContext &context);

    // Fails with the user's text when the purse is not one of the account's.
    Result<QList<StatementRow>> rows(const QString &purseCode) const;

private:
    AppContext &m_context;
};
