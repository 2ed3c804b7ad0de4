/*
 * Builds whole bill files for tests by wrapping the caller's transaction lines, joined by
 * newlines, in each service's preamble, header and trailing notes, then encoding the text the way
 * that service does. Both Alipay layouts go through gb18030(). The WeChat layout is UTF-8 with a
 * byte-order mark in front. Each layout writes the number of transactions into its 共%1笔记录 line,
 * and ruled is the dashed separator the layouts share.
 */
#include "billfixtures.h"

#include <QStringEncoder>

namespace {

// The app layout puts this line above and below its preamble and after the table; the web layout
// puts it only after the table.
const QString ruled = QStringLiteral(
    "------------------------------------------------------------------------------------\n");

QByteArray gb18030(const QString &text)
{
    return QStringEncoder("GB18030").encode(text);
}

} // namespace

QByteArray BillFixtures::alipayApp(const QStringList &transactions)
{
    // arg() binds to the first literal alone, before the concatenation, so a '%' inside a
    // transaction line is never substituted. The newline after join() turns {"a","b"} into
    // "a\nb\n" ahead of the ruled line; an empty list still leaves one blank line there.
    return gb18030(ruled + QStringLiteral("导出信息：\n姓名：某某\n支付宝账户：someone@example.org\n"
                                          "起始时间：[2026-01-01 00:00:00]    终止时间：[2026-12-31 23:59:59]\n"
                                          "导出交易类型：[全部]\n共%1笔记录\n")
                               .arg(transactions.size())
                   + ruled
                   + QStringLiteral("特别提示：\n1.本回单仅列出所选期间的交易。\n"
                                    "-----------------------支付宝（中国）电子客户回单-----------------------\n"
                                    "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,"
                                    "交易订单号,商家订单号,备注,\n")
                   + transactions.join(QLatin1Char('\n')) + QLatin1Char('\n') + ruled
                   + QStringLiteral("导出时间：[2027-01-02 09:00:00]\n"));
}

QByteArray BillFixtures::alipayWeb(const QStringList &transactions)
{
    return gb18030(QStringLiteral("支付宝交易记录明细查询\n账号:[someone@example.org]\n"
                                  "起始日期:[2019-01-01 00:00:00]    终止日期:[2020-01-01 00:00:00]\n"
                                  "---------------------------------交易记录明细列表------------------------------------\n"
                                  "交易号                  ,商家订单号               ,交易创建时间              ,"
                                  "付款时间                ,最近修改时间              ,交易来源地     ,类型              ,"
                                  "交易对方            ,商品名称                ,金额（元）   ,收/支     ,交易状态    ,"
                                  "服务费（元）   ,成功退款（元）  ,备注                  ,资金状态     ,\n")
                   + transactions.join(QLatin1Char('\n')) + QLatin1Char('\n') + ruled
                   + QStringLiteral("共%1笔记录\n导出时间:[2020-01-02 10:00:00]\n").arg(transactions.size()));
}

QByteArray BillFixtures::weChat(const QStringList &transactions)
{
    // The count is the only placeholder here; the income and expense totals stay at zero whatever
    // the transactions hold.
    const QString preamble = QStringLiteral(
        "微信支付账单明细,,,,,,,,,,\n"
        "微信昵称：[某某],,,,,,,,,,\n"
        "起始时间：[2026-01-01 00:00:00] 终止时间：[2026-12-31 23:59:59],,,,,,,,,,\n"
        "导出类型：[全部],,,,,,,,,,\n"
        "导出时间：[2027-01-02 09:00:00],,,,,,,,,,\n"
        ",,,,,,,,,,\n"
        "共%1笔记录,,,,,,,,,,\n"
        "收入：0笔 0.00元,,,,,,,,,,\n"
        "支出：0笔 0.00元,,,,,,,,,,\n"
        "中性交易：0笔 0.00元,,,,,,,,,,\n"
        "注：,,,,,,,,,,\n"
        "1. 充值、提现、零钱通存取、信用卡还款记为中性交易,,,,,,,,,,\n"
        "2. 仅列出本期的交易,,,,,,,,,,\n"
        "3. 仅供对账,,,,,,,,,,\n"
        ",,,,,,,,,,\n"
        "----------------------微信支付账单明细列表--------------------,,,,,,,,,,\n"
        "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n")
                                 .arg(transactions.size());
    // The three bytes are the UTF-8 byte-order mark. toUtf8() adds none, so they are put in front
    // of the encoded text by hand.
    return QByteArray("\xEF\xBB\xBF") + (preamble + transactions.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}
