/*
 * Builds one SQL union for a purse's history and sorts it in SQL: the opening from t_purse, the
 * income and payout entries booked in the purse, and the transfers into and out of it, each as the
 * same eight columns. rows() reads the result into StatementRow values and then adds the running
 * balance in C++. The second column is 0 for the opening and 1 for every other line, so an opening
 * sorts first among lines of its day.
 */
#include "purse/pursestatement.h"

#include "data/amounts.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/sqliterows.h"
#include "purse/pursetr.h"

namespace {

// The category as the lists show it: big category, "-->", small category.
QString fullItemName(const QString &alias)
{
    // %1 is the table alias. An item with no parent shows only its own name, and a missing item
    // gives empty text rather than NULL, so the concatenation never turns NULL.
    return QStringLiteral("coalesce((select p.item_name || '-->' from t_sys_item p"
                          " where p.item_cd = %1.parent_item_cd), '') || coalesce(%1.item_name, '')")
        .arg(alias);
}

// Each line's kind as the number of StatementRow::Kind, a constant of the statement.
int kindNumber(StatementRow::Kind kind)
{
    return static_cast<int>(kind);
}

QString entryPart(const QString &prefix, StatementRow::Kind kind, const QString &sign)
{
    // The columns line up with the opening and transfer parts: date, sort flag 1, number, time of
    // entry, kind, category, signed amount and remark. prefix names both the table and its
    // columns, so "payout" reads t_payout.payout_amt. The sign "-" makes payouts negative, so
    // money out of the purse is below 0.
    return QStringLiteral("select a.%1_date, 1, a.%1_no, a.create_date, %2, %3, %4a.%1_amt,"
                          " a.%1_remark from t_%1 a left join t_sys_item i on i.item_cd = a.%1_item_cd"
                          " where a.purse_cd = :purse and a.%1_account_cd = :account")
        .arg(prefix, QString::number(kindNumber(kind)), fullItemName(QStringLiteral("i")), sign);
}

} // namespace

// A value outside the five kinds gives empty text.
QString StatementRow::kindText(Kind kind)
{
    switch (kind) {
    case Kind::Opening: return PurseTr::tr("期初余额");
    case Kind::Income: return PurseTr::tr("收入");
    case Kind::Payout: return PurseTr::tr("支出");
    case Kind::TransferIn: return PurseTr::tr("转入");
    case Kind::TransferOut: return PurseTr::tr("转出");
    }
    return {};
}

PurseStatement::PurseStatement(AppContext &context) : m_context(context) {}

// Both the purse and the account are bound in every part, so a purse of another account yields no
// rows. The final order is date, then the opening flag, then time of entry, then number.
Result<QList<StatementRow>> PurseStatement::rows(const QString &purseCode) const
{
    // The opening sorts before everything else of its day; the rest by day and time of entry.
    const SqlStatement statement(
        QStringLiteral("select opening_date, 0, '', '', %1, '', opening_amt, ''"
                       " from t_purse where purse_cd = :purse and account_cd = :account"
                       " union all ")
                .arg(kindNumber(StatementRow::Kind::Opening))
            + entryPart(QStringLiteral("income"), StatementRow::Kind::Income, QString())
            + QStringLiteral(" union all ")
            + entryPart(QStringLiteral("payout"), StatementRow::Kind::Payout, QStringLiteral("-"))
            + QStringLiteral(
                " union all select t.transfer_date, 1, t.transfer_no, t.create_date, %1,"
                " coalesce(f.purse_name, ''), t.amount, t.remark from t_transfer t"
                " left join t_purse f on f.purse_cd = t.from_purse_cd"
                " where t.to_purse_cd = :purse and t.account_cd = :account"
                " union all select t.transfer_date, 1, t.transfer_no, t.create_date, %2,"
                " coalesce(f.purse_name, ''), -t.amount, t.remark from t_transfer t"
                " left join t_purse f on f.purse_cd = t.to_purse_cd"
                " where t.from_purse_cd = :purse and t.account_cd = :account"
                " order by 1, 2, 4, 3")
                .arg(kindNumber(StatementRow::Kind::TransferIn))
                .arg(kindNumber(StatementRow::Kind::TransferOut)),
        {{QStringLiteral(":purse"), purseCode},
         {QStringLiteral(":account"), m_context.session().accountCode}});
    QList<StatementRow> rows;
    bool found = false;
    const Result<> ran = SqliteRows::read(
        m_context.database().connection(), statement, [&](const SqliteRows::Row &row) {
            StatementRow line;
            // Only the first ten characters are parsed, so a stored value with a time after the
            // yyyy-MM-dd date still gives its day.
            line.date = QDate::fromString(row.text(0).left(10), Qt::ISODate);
            // The kind travels as the number kindNumber gave it and is cast back here.
            line.kind = static_cast<StatementRow::Kind>(int(row.number(4)));
            // Only the opening row comes from t_purse itself, so without it the purse is not the
            // account's, even if entries still name its code.
            found = found || line.kind == StatementRow::Kind::Opening;
            line.number = row.text(2);
            line.createdAt = row.text(3);
            line.detail = row.text(5);
            line.amount = row.number(6);
            line.remark = row.text(7);
            rows.append(line);
        });
    if (!ran)
        return ran.failure();
    if (!found)
        return Failure{PurseTr::tr("该资金账户已不存在，请刷新后重试！")};
    // The balance starts at zero, and the opening is added like any other line. For example, an
    // opening of 100, a payout of -30.5 and an income of 10 give balances of 100, 69.5 and 79.5.
    double balance = 0;
    for (StatementRow &line : rows) {
        balance += line.amount;
        // Sums of binary fractions drift below the fen; the balance is money.
        balance = Amounts::toFen(balance);
        line.balance = balance;
    }
    return rows;
}
