#include "purse/samplepurses.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "purse/pursestore.h"

#include <QScopeGuard>
#include <QSqlQuery>

#include <cmath>

namespace {

struct SamplePurse
{
    const char *name;
    PurseKind kind;
    const char *tail;
    double opening;
};

// In list order; the bank card's opening is worked out from what it pays.
const SamplePurse samplePurses[] = {
    {"现金", PurseKind::Cash, "", 500},
    {"招商银行储蓄卡", PurseKind::DebitCard, "6688", 0},
    {"支付宝", PurseKind::Alipay, "", 1000},
    {"微信", PurseKind::WeChat, "", 800},
    {"招商银行信用卡", PurseKind::CreditCard, "3399", 0},
};
enum { Cash, Card, Alipay, WeChat, Credit, PurseCount };

// The keep above nothing the card's opening leaves at its lowest day.
constexpr double cardCushion = 3000;

QVariantMap bound(const QString &account, const QStringList &codes)
{
    return {{QStringLiteral(":account"), account}, {QStringLiteral(":cash"), codes[Cash]},
            {QStringLiteral(":card"), codes[Card]},  {QStringLiteral(":alipay"), codes[Alipay]},
            {QStringLiteral(":wechat"), codes[WeChat]}, {QStringLiteral(":credit"), codes[Credit]}};
}

// Where a family pays each kind of expense, by category name; the row number spreads small
// spending over the purses one reaches for.
const char assignPayouts[] =
    "UPDATE t_payout SET purse_cd = coalesce((SELECT CASE"
    "  WHEN b.item_name IN ('居住', '教育') OR s.item_name IN ('孝敬长辈', '门诊', '家电数码') THEN :card"
    "  WHEN s.item_name IN ('早餐', '公交地铁')"
    "   THEN CASE WHEN t_payout.rowid % 3 = 0 THEN :cash ELSE :wechat END"
    "  WHEN s.item_name IN ('午餐', '水果零食', '停车过路', '红包礼金') OR b.item_name = '其他支出'"
    "   THEN CASE WHEN t_payout.rowid % 4 = 0 THEN :cash ELSE :wechat END"
    "  WHEN s.item_name IN ('买菜', '晚餐', '打车', '电影演出', '药品', '书籍', '运动健身')"
    "   THEN CASE WHEN t_payout.rowid % 2 = 0 THEN :alipay ELSE :wechat END"
    "  ELSE CASE WHEN t_payout.rowid % 3 = 0 THEN :alipay ELSE :credit END END"
    " FROM t_sys_item s LEFT JOIN t_sys_item b ON b.item_cd = substr(s.item_cd, 1, 5)"
    " WHERE s.item_cd = t_payout.payout_item_cd), :credit)"
    " WHERE payout_account_cd = :account AND purse_cd IS NULL";

// Salaries and the rest into the card; red envelopes come by WeChat.
const char assignIncomes[] =
    "UPDATE t_income SET purse_cd = CASE WHEN (SELECT item_name FROM t_sys_item"
    "  WHERE item_cd = t_income.income_item_cd) = '红包收入' THEN :wechat ELSE :card END"
    " WHERE income_account_cd = :account AND purse_cd IS NULL";

// One transfer a month per purse the card feeds: the app balances and the cash topped up, in
// whole hundreds, on the month's first day they pay; the credit card's month repaid on the
// 5th of the next, once that day has come.
const char monthlyTransfers[] =
    "INSERT INTO t_transfer (transfer_no, account_cd, from_purse_cd, to_purse_cd, amount,"
    " transfer_date, fee_payout_no, remark, create_date)"
    " SELECT 'ZZ' || (:base + row_number() OVER (ORDER BY day, purse)), :account, :card, purse,"
    "  amount, day, NULL, remark, :now FROM ("
    "  SELECT purse_cd AS purse, min(payout_date) AS day,"
    "   CAST((sum(payout_amt) + 99.99) / 100 AS INTEGER) * 100 AS amount,"
    "   CASE purse_cd WHEN :cash THEN '取现' ELSE '充值' END AS remark"
    "  FROM t_payout WHERE payout_account_cd = :account AND purse_cd IN (:cash, :alipay, :wechat)"
    "  GROUP BY purse_cd, substr(payout_date, 1, 7)"
    "  UNION ALL"
    "  SELECT :credit, date(substr(payout_date, 1, 7) || '-01', '+1 month', '+4 days'),"
    "   round(sum(payout_amt), 2), '信用卡还款'"
    "  FROM t_payout WHERE payout_account_cd = :account AND purse_cd = :credit"
    "  GROUP BY substr(payout_date, 1, 7)"
    "  HAVING date(substr(payout_date, 1, 7) || '-01', '+1 month', '+4 days') <= :today)";

// The card's lowest balance at a day's end, from an opening of nothing.
const char cardLowest[] =
    "WITH flows (day, amount) AS ("
    "  SELECT income_date, income_amt FROM t_income WHERE purse_cd = :card"
    "  UNION ALL SELECT payout_date, -payout_amt FROM t_payout WHERE purse_cd = :card"
    "  UNION ALL SELECT transfer_date, -amount FROM t_transfer WHERE from_purse_cd = :card"
    "  UNION ALL SELECT transfer_date, amount FROM t_transfer WHERE to_purse_cd = :card),"
    " daily (day, amount) AS (SELECT day, sum(amount) FROM flows GROUP BY day)"
    " SELECT min(0, coalesce(min(running), 0)) FROM"
    "  (SELECT sum(amount) OVER (ORDER BY day) AS running FROM daily)";

} // namespace

Result<> SamplePurses::add(AppContext &context)
{
    WriteTransaction transaction(context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    const DataModule &data = context.data();
    // Without a login (the command line) the sample is the first account's, as its entries
    // are; the purse store books for the session's account.
    const QString loggedIn = context.session().accountCode;
    const auto restore = qScopeGuard([&context, loggedIn] { context.session().accountCode = loggedIn; });
    if (loggedIn.isEmpty()) {
        const Result<QString> firstAccount = data.getSingleValue(
            {"SELECT min(account_cd) FROM t_sys_account"}, QString());
        if (!firstAccount)
            return firstAccount.failure();
        context.session().accountCode = *firstAccount;
    }
    const QString account = context.session().accountCode;
    const Result<QString> first = data.getSingleValue(
        {"SELECT min(day) FROM (SELECT min(payout_date) AS day FROM t_payout WHERE payout_account_cd = :account"
         " UNION ALL SELECT min(income_date) FROM t_income WHERE income_account_cd = :account)",
         {{QStringLiteral(":account"), account}}},
        QString());
    if (!first)
        return first.failure();
    const QDate openingDate = first->isEmpty() ? AppClock::today() : QDate::fromString(*first, Qt::ISODate);

    // The account's purses of these names are taken as they are; the others are added.
    PurseStore store(context);
    const Result<QList<Purse>> existing = store.list();
    if (!existing)
        return existing.failure();
    QStringList codes;
    QList<Purse> purses;
    for (const SamplePurse &sample : samplePurses) {
        Purse purse;
        for (const Purse &have : *existing) {
            if (have.name == QString::fromUtf8(sample.name))
                purse = have;
        }
        purse.name = QString::fromUtf8(sample.name);
        purse.kind = sample.kind;
        purse.cardTail = QString::fromLatin1(sample.tail);
        purse.openingAmount = sample.opening;
        purse.openingDate = openingDate;
        purse.enabled = true;
        if (purse.code.isEmpty()) {
            const Result<QString> added = store.add(purse);
            if (!added)
                return added.failure();
            purse.code = *added;
        } else if (const Result<> edited = store.edit(purse); !edited) {
            return edited;
        }
        codes << purse.code;
        purses << purse;
    }

    const QVariantMap values = bound(account, codes);
    for (const char *statement : {assignPayouts, assignIncomes}) {
        if (const Result<> ran = data.execute({QString::fromUtf8(statement), values}); !ran)
            return ran;
    }
    const Result<qlonglong> base = context.sequence().lastValue(QStringLiteral("ZZ"));
    if (!base)
        return base.failure();
    QVariantMap transferValues = values;
    transferValues.insert(QStringLiteral(":base"), *base);
    transferValues.insert(QStringLiteral(":now"), AppClock::nowText());
    transferValues.insert(QStringLiteral(":today"), AppClock::todayText());
    if (const Result<> ran = data.execute({QString::fromUtf8(monthlyTransfers), transferValues}); !ran)
        return ran;
    const Result<QString> added = data.getSingleValue(
        {"SELECT count(*) FROM t_transfer WHERE account_cd = :account AND transfer_no LIKE 'ZZ%'"
         " AND CAST(substr(transfer_no, 3) AS INTEGER) > :base",
         {{QStringLiteral(":account"), account}, {QStringLiteral(":base"), *base}}},
        QStringLiteral("0"));
    if (!added)
        return added.failure();
    if (added->toLongLong() > 0) {
        if (const Result<> moved = context.sequence().advanceTo(QStringLiteral("ZZ"), *base + added->toLongLong());
            !moved)
            return moved;
    }

    const Result<QString> lowest = data.getSingleValue(
        {QString::fromUtf8(cardLowest), {{QStringLiteral(":card"), codes[Card]}}}, QStringLiteral("0"));
    if (!lowest)
        return lowest.failure();
    Purse &card = purses[Card];
    card.openingAmount = std::ceil((cardCushion - lowest->toDouble()) / 1000) * 1000;
    if (const Result<> edited = store.edit(card); !edited)
        return edited;
    context.changes().pursesWritten();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return {};
}
