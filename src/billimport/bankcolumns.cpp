/*
 * Finds a bank statement's columns by their captions: every header cell is normalized, then a
 * role's captions are tried in the table's order and the first exact match wins, whatever column
 * it is in. findAll repeats find with the columns already found excluded, and namesHeader asks
 * find for a date and an amount.
 */
#include "billimport/bankcolumns.h"

#include <initializer_list>

namespace {

using Role = BankColumns::Role;

struct RoleCaptions
{
    Role role;
    // Listed by preference; a caption may stand under more than one role, such as 记账日期 under both
    // Date and PostingDate, so one column can be found for both.
    std::initializer_list<const char *> captions;
};

// Amounts in the account's own currency come before those in the currency of the purchase:
// the ledger books what left the account.
const RoleCaptions roleCaptions[] = {
    {Role::Date, {"交易日期", "交易日", "交易时间", "记账日期", "记账日", "入账日期", "日期", "时间"}},
    {Role::PostingDate, {"记账日期", "记账日", "入账日期", "银行记账日"}},
    {Role::Time, {"交易时间", "记账时间", "时间"}},
    {Role::Amount, {"人民币金额", "入账币种/金额", "入账金额/币种", "入账金额", "记账金额", "记账币种/金额",
                    "结算币种/金额", "结算币/金额", "结算金额", "交易金额", "交易币种/金额", "交易金额/币种",
                    "金额", "发生额", "交易额"}},
    {Role::MoneyIn, {"记账金额(收入)", "交易金额(收入)", "收入金额", "收入", "存入金额", "存入",
                     "贷方金额", "贷方发生额", "转入金额"}},
    {Role::MoneyOut, {"记账金额(支出)", "交易金额(支出)", "支出金额", "支出", "支取金额", "支取",
                      "借方金额", "借方发生额", "转出金额"}},
    {Role::Direction, {"收/支", "收支", "收支标志", "借贷标志", "借/贷", "借贷", "借贷方向", "收付标志",
                       "资金方向"}},
    {Role::Counterparty, {"对方户名", "对手信息", "交易对方", "对方账户名称", "对方账户名", "对方名称",
                          "对方账号与户名", "对方", "商户名称", "商户"}},
    {Role::Note, {"交易摘要", "交易名称", "交易说明", "摘要", "交易描述", "业务摘要", "交易备注", "用途",
                  "交易用途", "附言", "备注", "说明", "交易类型"}},
    {Role::Status, {"交易状态", "状态"}},
    {Role::Balance, {"余额", "账户余额", "本次余额", "联机余额", "当前余额", "可用余额"}},
    {Role::CardDigits, {"卡号末四位", "卡号后四位", "卡末四位", "卡号末4位", "卡号后4位", "卡末4位"}},
};

std::initializer_list<const char *> captionsOf(Role role)
{
    for (const RoleCaptions &entry : roleCaptions) {
        if (entry.role == role)
            return entry.captions;
    }
    // A role with no entry has no captions, so find gives -1 for it.
    return {};
}

} // namespace

QString BankColumns::normalized(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (QChar c : caption) {
        // Blanks are dropped anywhere in the caption: 交易 日期 compares as 交易日期.
        if (c.isSpace())
            continue;
        // Full-width ASCII forms: （）／：
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        // The offset maps U+FF01 to U+FF5E onto ASCII 0x21 to 0x7E, so （ becomes (.
        text += c;
    }
    for (const char *unit : {"(元)", "(人民币)", "(RMB)", "(CNY)", ":"}) {
        const QString suffix = QString::fromUtf8(unit);
        // Each unit is tested once, in list order, and only when the text is longer than it, so a
        // caption that is nothing but the unit is kept whole.
        if (text.size() > suffix.size() && text.endsWith(suffix, Qt::CaseInsensitive))
            text.chop(suffix.size());
    }
    return text;
}

int BankColumns::find(const QStringList &header, Role role, const QList<int> &except)
{
    // The header is normalized anew on each call; findAll calls this once per column it finds.
    QStringList captions;
    captions.reserve(header.size());
    for (const QString &cell : header)
        captions << normalized(cell);
    // Caption order decides before column order: for Amount, a header of 金额 then 交易金额 gives column
    // 1, since 交易金额 is listed first.
    for (const char *caption : captionsOf(role)) {
        const QString wanted = QString::fromUtf8(caption);
        for (int column = 0; column < captions.size(); ++column) {
            // Matching is exact and case-sensitive after normalization; only the unit suffixes are
            // compared without case.
            if (captions[column] == wanted && !except.contains(column))
                return column;
        }
    }
    return -1;
}

QList<int> BankColumns::findAll(const QStringList &header, Role role)
{
    QList<int> columns;
    // Each column found joins except for the next call, so every call returns a new column or -1,
    // and the loop ends.
    for (int column = find(header, role); column >= 0; column = find(header, role, columns))
        columns << column;
    return columns;
}

bool BankColumns::namesHeader(const QStringList &row)
{
    // Without a date column the row is no header, whatever else it names.
    if (find(row, Role::Date) < 0)
        return false;
    return find(row, Role::Amount) >= 0
           || (find(row, Role::MoneyIn) >= 0 && find(row, Role::MoneyOut) >= 0);
}
