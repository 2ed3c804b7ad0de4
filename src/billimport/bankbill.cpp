/*
 * Turns the rows of a bank statement into a Bill. headerRow finds the header line, and guess
 * proposes a BankMapping of columns to roles from the header names and the first filled rows.
 * describe puts that mapping into words for the user, and read applies it to every row under the
 * header. toText and fromText store a mapping as key=value pairs so it can be remembered under
 * headerKey's joined header. Dates are read through StatementDates built from the same rows, and
 * amounts through PrintedAmount, in both guess and read.
 */
#include "billimport/bankbill.h"

#include "billimport/bankcolumns.h"
#include "billimport/billimporttr.h"
#include "billimport/printedamount.h"
#include "billimport/statementdates.h"

#include <QCoreApplication>
#include <QtNumeric>

#include <functional>

namespace {

using Role = BankColumns::Role;
using Direction = BillTransaction::Direction;

// Pairs a stored key with a pointer to the BankMapping field it fills, so toText and fromText walk
// one table; card is a bool and goes by cardKey instead.
struct MappingField
{
    const char *key;
    int BankMapping::*column;
};

// The order here is the order of the pairs in toText.
const MappingField mappingFields[] = {
    {"date", &BankMapping::date},
    {"amount", &BankMapping::amount},
    {"out", &BankMapping::outAmount},
    {"direction", &BankMapping::direction},
    {"counterparty", &BankMapping::counterparty},
    {"note", &BankMapping::note},
    {"posting", &BankMapping::postingDate},
    {"time", &BankMapping::time},
    {"status", &BankMapping::status},
};

const QLatin1String cardKey("card");

// A guess looks at this many rows under the header to tell a date from a time.
constexpr int sampleRows = 8;
// Statements put a few lines of their own, or a card's summary, above the header.
constexpr int preambleLimit = 60;

// A cell of spaces counts as filled; only an empty string does not.
qsizetype filledCells(const QStringList &row)
{
    qsizetype filled = 0;
    for (const QString &cell : row)
        filled += cell.isEmpty() ? 0 : 1;
    return filled;
}

// A column of -1, or one past the row's end, reads as empty, so unmapped roles and short rows need
// no checks.
QString cellAt(const QStringList &cells, int column)
{
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

// Out words are tried first, so a cell holding both, such as 收支, reads as Out.
Direction directionOf(const QString &text)
{
    // 借 is a debit ("借 Dr"): money out of a deposit account, spending on a card.
    for (const char *out : {"支", "出", "借", "Dr", "DR"}) {
        if (text.contains(QString::fromUtf8(out)))
            return Direction::Out;
    }
    for (const char *in : {"收", "入", "贷", "Cr", "CR"}) {
        if (text.contains(QString::fromUtf8(in)))
            return Direction::In;
    }
    return Direction::Neither;
}

// On a card a positive amount is Out, elsewhere a negative one: 50 on a card gives (true == true),
// Out; -50 on an account gives (false == false), Out.
Direction directionOfSign(double value, bool card)
{
    if (value == 0)
        return Direction::Neither;
    return (value > 0) == card ? Direction::Out : Direction::In;
}

QString transferBetweenOwnPurses()
{
    return BillImportTr::tr("自己账户之间的转账");
}

// A repayment of a card moves money from one's own account to one's own card: shown in the
// card's statement as 还款, in the account's as 信用卡还款.
bool isRepayment(const QString &text, bool card)
{
    // An account row needs the longer phrase, so a plain 还款 there is not taken as a transfer.
    return text.contains(card ? QStringLiteral("还款") : QStringLiteral("信用卡还款"));
}

// Failed, cancelled and reversed transactions moved no money.
bool movedNoMoney(const QString &status)
{
    for (const char *word : {"失败", "撤销", "冲正"}) {
        if (status.contains(QString::fromUtf8(word)))
            return true;
    }
    return false;
}

} // namespace

// Example: date 0, amount 3 and the rest unset give
// "date=0;amount=3;out=-1;direction=-1;counterparty=-1;note=-1;posting=-1;time=-1;status=-1;card=0".
QString BankMapping::toText() const
{
    QStringList parts;
    for (const MappingField &field : mappingFields)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(field.key)).arg(this->*field.column);
    parts << QStringLiteral("%1=%2").arg(cardKey).arg(card ? 1 : 0);
    return parts.join(QLatin1Char(';'));
}

// Parts without a whole number after the first '=' are skipped, unknown keys are ignored and
// absent keys keep -1; card is true only for exactly 1.
BankMapping BankMapping::fromText(const QString &text)
{
    BankMapping mapping;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        bool isNumber = false;
        const int value = part.section(QLatin1Char('='), 1).toInt(&isNumber);
        if (!isNumber)
            continue;
        if (key == cardKey)
            mapping.card = value == 1;
        for (const MappingField &field : mappingFields) {
            // Values below -1 are dropped, so a stored -5 leaves the field at -1.
            if (value >= -1 && key == QLatin1String(field.key))
                mapping.*field.column = value;
        }
    }
    return mapping;
}

// The first pass stops at preambleLimit rows; the second scans the whole table. In the second
// pass, a row of three or more filled cells wins when the next non-blank row has at least as many
// cells, empty ones included. A shorter next row rules that row out, and the scan goes on from the
// row after it.
int BankBill::headerRow(const BillTable &rows)
{
    for (int i = 0; i < rows.size() && i < preambleLimit; ++i) {
        if (BankColumns::namesHeader(rows[i]))
            return i;
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (filledCells(rows[i]) < 3)
            continue;
        for (int next = i + 1; next < rows.size(); ++next) {
            if (filledCells(rows[next]) == 0)
                continue;
            if (rows[next].size() >= rows[i].size())
                return i;
            break;
        }
    }
    return -1;
}

QString BankBill::headerKey(const QStringList &header)
{
    return header.join(QLatin1Char(','));
}

BankMapping BankBill::guess(const BillTable &rows, int headerRow)
{
    BankMapping mapping;
    // An out-of-range header row gives the all-unset, non-card mapping.
    if (headerRow < 0 || headerRow >= rows.size())
        return mapping;
    const QStringList &header = rows[headerRow];
    const StatementDates dates = StatementDates::of(rows, headerRow);
    QList<QStringList> sample;
    // Up to sampleRows non-blank rows under the header, used to check what a column holds.
    for (int i = headerRow + 1; i < rows.size() && sample.size() < sampleRows; ++i) {
        if (filledCells(rows[i]) > 0)
            sample << rows[i];
    }
    // The column of the role whose first filled cells read as wanted, else the role's first.
    const auto columnHolding = [&](Role role, const QList<int> &except,
                                   const std::function<bool(const QString &)> &reads) {
        QList<int> candidates;
        for (const int column : BankColumns::findAll(header, role)) {
            if (!except.contains(column))
                candidates << column;
        }
        for (const int column : candidates) {
            for (const QStringList &row : sample) {
                const QString cell = cellAt(row, column);
                if (cell.isEmpty())
                    continue;
                if (reads(cell))
                    return column;
                // Only the first filled cell of each candidate is tested; if it does not read, the
                // next candidate is tried.
                break;
            }
        }
        return candidates.value(0, -1);
    };
    mapping.date = columnHolding(Role::Date, {}, [&dates](const QString &cell) {
        return dates.read(cell).isValid();
    });
    mapping.postingDate = BankColumns::find(header, Role::PostingDate, {mapping.date});
    // A time column only where it holds times of day: else it is a second date.
    const int time = columnHolding(Role::Time, {mapping.date, mapping.postingDate}, [](const QString &cell) {
        return StatementDates::timeOfDay(cell).isValid();
    });
    // columnHolding falls back to its first candidate even when nothing reads; this loop keeps the
    // time column only if some sampled cell really is a time of day.
    for (const QStringList &row : sample) {
        if (time >= 0 && StatementDates::timeOfDay(cellAt(row, time)).isValid()) {
            mapping.time = time;
            break;
        }
    }
    const int moneyIn = BankColumns::find(header, Role::MoneyIn);
    const int moneyOut = BankColumns::find(header, Role::MoneyOut);
    // Only when both in and out columns exist is the two-column form used; direction then stays
    // -1.
    if (moneyIn >= 0 && moneyOut >= 0) {
        mapping.amount = moneyIn;
        mapping.outAmount = moneyOut;
    } else {
        mapping.amount = BankColumns::find(header, Role::Amount);
        mapping.direction = BankColumns::find(header, Role::Direction);
    }
    mapping.counterparty = BankColumns::find(header, Role::Counterparty);
    // The note may not reuse the counterparty's column.
    mapping.note = BankColumns::find(header, Role::Note, {mapping.counterparty});
    mapping.status = BankColumns::find(header, Role::Status);

    // A card statement says so in its title or by its columns; a deposit account shows its
    // balance. Otherwise two dates per row, or repayments that bring money in, tell a card.
    QString preamble;
    for (int i = 0; i < headerRow; ++i)
        preamble += rows[i].join(QLatin1Char(' '));
    if (preamble.contains(QStringLiteral("信用卡")) || BankColumns::find(header, Role::CardDigits) >= 0) {
        mapping.card = true;
    } else if (BankColumns::find(header, Role::Balance) < 0) {
        bool repaidIn = false;
        // The repayment test runs only when the amount's sign alone gives the direction, and it
        // scans every row under the header, not just the sample: a 还款 row with a negative amount
        // marks a card.
        if (mapping.outAmount < 0 && mapping.direction < 0) {
            for (int i = headerRow + 1; i < rows.size() && !repaidIn; ++i) {
                const QString said = cellAt(rows[i], mapping.note) + cellAt(rows[i], mapping.counterparty);
                const PrintedAmount amount = PrintedAmount::read(cellAt(rows[i], mapping.amount));
                repaidIn = said.contains(QStringLiteral("还款")) && amount.kind == PrintedAmount::Kind::Amount
                           && amount.value < 0;
            }
        }
        // A posting-date column marks a card too, even without a repayment.
        mapping.card = repaidIn || mapping.postingDate >= 0;
    }
    return mapping;
}

QString BankBill::describe(const BankMapping &mapping, const QStringList &header)
{
    // A column with an empty caption is named by its 1-based number: column 2 becomes 第3列.
    const auto name = [&header](int column) {
        const QString caption = cellAt(header, column);
        return caption.isEmpty() ? BillImportTr::tr("第%1列").arg(column + 1) : caption;
    };
    QStringList parts;
    const auto add = [&](int column, const QString &label) {
        if (column >= 0)
            parts << label + name(column);
    };
    add(mapping.date, BillImportTr::tr("日期："));
    add(mapping.postingDate, BillImportTr::tr("日期为空时用："));
    add(mapping.time, BillImportTr::tr("时间："));
    if (mapping.outAmount >= 0) {
        add(mapping.amount, BillImportTr::tr("收入："));
        add(mapping.outAmount, BillImportTr::tr("支出："));
    } else {
        add(mapping.amount, BillImportTr::tr("金额："));
        // The sign rule is stated only when neither a direction column nor an out column tells.
        if (mapping.direction >= 0)
            add(mapping.direction, BillImportTr::tr("收/支："));
        else if (mapping.amount >= 0)
            parts << (mapping.card ? BillImportTr::tr("正数为支出") : BillImportTr::tr("负数为支出"));
    }
    add(mapping.counterparty, BillImportTr::tr("交易对方："));
    add(mapping.note, BillImportTr::tr("摘要："));
    add(mapping.status, BillImportTr::tr("交易状态："));
    // The card mark is added only where the sign rule, which already says it, is not shown.
    if (mapping.card && (mapping.outAmount >= 0 || mapping.direction >= 0))
        parts << BillImportTr::tr("信用卡账单");
    return parts.join(BillImportTr::tr("，"));
}

Result<Bill> BankBill::read(const BillTable &rows, int headerRow, const BankMapping &mapping)
{
    // Both the date and the amount column must be mapped before any row is read.
    if (headerRow < 0 || headerRow >= rows.size() || !mapping.complete())
        return Failure{BillImportTr::tr("请先指定日期列和金额列。")};
    const QStringList &header = rows[headerRow];
    const StatementDates dates = StatementDates::of(rows, headerRow);
    // The posting date is used only for an empty date cell, not an unreadable one; the time column
    // is merged only when the date reads as exactly midnight.
    const auto dateOf = [&](const QStringList &cells) {
        const QString dateCell = cellAt(cells, mapping.date);
        QDateTime time = dates.read(dateCell);
        if (dateCell.isEmpty() && mapping.postingDate >= 0)
            time = dates.read(cellAt(cells, mapping.postingDate));
        if (time.isValid() && time.time() == QTime(0, 0) && mapping.time >= 0) {
            if (const QTime ofDay = StatementDates::timeOfDay(cellAt(cells, mapping.time)); ofDay.isValid())
                time.setTime(ofDay);
        }
        return time;
    };
    // Banks close their statements with totals and notes, which hold no date.
    int tableEnd = headerRow + 1;
    // Scanning up from the bottom, the last row with a readable date ends the table; with none,
    // tableEnd stays just past the header and the bill is empty.
    for (int i = rows.size() - 1; i > headerRow; --i) {
        if (dateOf(rows[i]).isValid()) {
            tableEnd = i + 1;
            break;
        }
    }
    const auto unreadableAmount = [](int line, const QString &cell) {
        return Failure{BillImportTr::tr("账单第%1行的金额无法识别：%2").arg(line).arg(cell)};
    };

    Bill bill;
    bill.source = BillSource::Bank;
    bill.statementKey = BankBill::headerKey(header);
    for (int i = headerRow + 1; i < tableEnd; ++i) {
        const QStringList &cells = rows[i];
        if (filledCells(cells) == 0)
            continue;
        BillTransaction row;
        // Lines are 1-based, as the user sees them in the statement.
        row.line = i + 1;
        row.time = dateOf(cells);
        if (!row.time.isValid()) {
            // A subtotal or a section's title between the rows.
            if (filledCells(cells) < header.size() / 2)
                continue;
            return Failure{BillImportTr::tr("账单第%1行的日期无法识别：%2")
                .arg(i + 1).arg(cellAt(cells, mapping.date))};
        }
        double value = 0;
        bool inYuan = true;
        if (mapping.outAmount >= 0) {
            // Money in and out in two columns; the unused one is blank or a dash.
            const QString inText = cellAt(cells, mapping.amount);
            const QString outText = cellAt(cells, mapping.outAmount);
            const PrintedAmount in = PrintedAmount::read(inText);
            const PrintedAmount out = PrintedAmount::read(outText);
            // Either column failing to read as an amount refuses the whole bill.
            for (const auto &[text, amount] : {std::pair{inText, in}, std::pair{outText, out}}) {
                if (amount.kind == PrintedAmount::Kind::NotAnAmount)
                    return unreadableAmount(i + 1, text);
            }
            // Out's sign is dropped: in 0 and out -120.5 give -120.5, so Out, with out's text kept
            // as the amount text.
            value = in.value - qAbs(out.value);
            inYuan = in.kind != PrintedAmount::Kind::OtherCurrency && out.kind != PrintedAmount::Kind::OtherCurrency;
            row.direction = value < 0 ? Direction::Out : value > 0 ? Direction::In : Direction::Neither;
            row.amountText = out.value != 0 ? outText : inText;
        } else {
            row.amountText = cellAt(cells, mapping.amount);
            const PrintedAmount amount = PrintedAmount::read(row.amountText);
            if (amount.kind == PrintedAmount::Kind::NotAnAmount)
                return unreadableAmount(i + 1, row.amountText);
            value = amount.value;
            inYuan = amount.kind != PrintedAmount::Kind::OtherCurrency;
            const QString said = cellAt(cells, mapping.direction);
            // A filled direction cell wins over the amount's sign.
            row.direction = said.isEmpty() ? directionOfSign(value, mapping.card) : directionOf(said);
        }
        // An amount in another currency is shown as the bill wrote it and booked by no one.
        row.amount = inYuan ? qAbs(value) : qQNaN();
        row.counterparty = cellAt(cells, mapping.counterparty);
        row.item = cellAt(cells, mapping.note);
        row.status = cellAt(cells, mapping.status);
        // The checks go in order: a failed or reversed row keeps its status text even when it is
        // also a repayment, and only after that are own transfers, zero amounts and directionless
        // rows set aside.
        if (movedNoMoney(row.status))
            row.notCounted = row.status;
        else if (isRepayment(row.counterparty + row.item, mapping.card)) {
            row.ownTransfer = true;
            row.notCounted = transferBetweenOwnPurses();
        }
        else if (value == 0)
            row.notCounted = BillImportTr::tr("金额为零");
        else if (row.direction == Direction::Neither)
            row.notCounted = BillImportTr::tr("不计收支");
        bill.transactions.append(row);
    }
    // A bank row has no number of its own: what it says stands in, as the mapping reads it.
    BillParser::fillMissingOrderNumbers(bill);
    // Without a counterparty column the summary names the shop, which the rules and the
    // remembered choices go by.
    if (mapping.counterparty < 0) {
        for (BillTransaction &row : bill.transactions)
            row.counterparty = row.item;
    }
    return bill;
}
