/*
 * Keeps the t_transfer rows of the session's account, each moving an amount from one purse to
 * another. A transfer can carry a fee, which is booked through EntryStore as a separate payout
 * from the source purse. find joins in the fee entry's amount, category and member. check
 * validates a transfer before add and edit write it. bookFee and dropFee write and delete the fee
 * entry inside the same transaction as the transfer row. edit always drops the old fee entry and
 * books a new one, then stores the new entry's number on the transfer.
 */
#include "purse/transferstore.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/sqlvalues.h"
#include "data/textrules.h"
#include "ledger/entrystore.h"
#include "purse/pursetr.h"

#include <QSqlQuery>

TransferStore::TransferStore(AppContext &context) : m_context(context) {}

Result<std::optional<Transfer>> TransferStore::find(const QString &number) const
{
    QSqlQuery query = m_context.data().newQuery();
    // Three scalar subqueries read the fee entry through fee_payout_no. With no fee number they
    // give NULL, which becomes a fee of 0 and empty codes.
    const Result<> ran = m_context.data().exeQuery(
        SqlStatement(QStringLiteral("select transfer_no, from_purse_cd, to_purse_cd, amount, transfer_date,"
                                    " fee_payout_no, remark,"
                                    " (select payout_amt from t_payout where payout_no = fee_payout_no),"
                                    " (select payout_item_cd from t_payout where payout_no = fee_payout_no),"
                                    " (select payout_obj_cd from t_payout where payout_no = fee_payout_no)"
                                    " from t_transfer where transfer_no = :number and account_cd = :account"),
                     {{QStringLiteral(":number"), number},
                      {QStringLiteral(":account"), m_context.session().accountCode}}),
        query);
    if (!ran)
        return ran.failure();
    if (!query.next())
        return std::optional<Transfer>();
    Transfer transfer;
    transfer.number = query.value(0).toString();
    transfer.fromPurseCode = query.value(1).toString();
    transfer.toPurseCode = query.value(2).toString();
    transfer.amount = query.value(3).toDouble();
    transfer.date = QDate::fromString(query.value(4).toString(), Qt::ISODate);
    transfer.feeEntryNumber = query.value(5).toString();
    transfer.remark = query.value(6).toString();
    // A fee entry deleted from the expense list is no fee any more.
    transfer.fee = query.value(7).toDouble();
    transfer.feeCategoryCode = query.value(8).toString();
    transfer.feeMemberCode = query.value(9).toString();
    return std::optional<Transfer>(transfer);
}

// whichEnd is the text for the side being checked and goes into the message. storedCode is the
// purse the stored transfer has at that end; on add it is empty, so only an enabled purse passes.
Result<> TransferStore::checkPurse(const QString &code, const QString &storedCode,
                                   const QString &whichEnd) const
{
    // A purse stopped since keeps the transfers it has; only new ones need it enabled.
    const Result<bool> usable = m_context.data().IsExists(SqlStatement(
        QStringLiteral("select 1 from t_purse where purse_cd = :code and account_cd = :account"
                       " and (enabled = 1 or purse_cd = :stored)"),
        {{QStringLiteral(":code"), code},
         {QStringLiteral(":account"), m_context.session().accountCode},
         {QStringLiteral(":stored"), storedCode}}));
    if (!usable)
        return usable.failure();
    if (!*usable)
        return Failure{PurseTr::tr("%1不存在或已停用，请重新选择！").arg(whichEnd)};
    return {};
}

Result<> TransferStore::check(const Transfer &transfer, const Transfer *stored) const
{
    // The checks return the first problem, in this order: both purses chosen, the two different,
    // amount, date, fee, remark, and then the two purse lookups.
    if (transfer.fromPurseCode.isEmpty())
        return Failure{PurseTr::tr("请选择转出账户！")};
    if (transfer.toPurseCode.isEmpty())
        return Failure{PurseTr::tr("请选择转入账户！")};
    if (transfer.fromPurseCode == transfer.toPurseCode)
        return Failure{PurseTr::tr("转出账户和转入账户不能相同，请重新选择！")};
    // entryAmountProblem gives the user's text, or empty text when the amount is valid.
    if (const QString problem = Amounts::entryAmountProblem(transfer.amount); !problem.isEmpty())
        return Failure{problem};
    if (!transfer.date.isValid())
        return Failure{PurseTr::tr("转账日期不是有效的日期，请重新输入！")};
    // A fee of 0 skips the fee checks, and its category and member are then not used.
    if (transfer.fee != 0) {
        if (!Amounts::isEntryAmount(transfer.fee))
            return Failure{PurseTr::tr("手续费不是有效的金额，请重新输入！")};
        const Result<bool> category = m_context.data().IsExists(SqlStatement(
            QStringLiteral("select 1 from t_sys_item where item_cd = :code and item_type_cd = 'ZC'"),
            {{QStringLiteral(":code"), transfer.feeCategoryCode}}));
        if (!category)
            return category.failure();
        if (!*category)
            return Failure{PurseTr::tr("请选择手续费的支出类别！")};
    }
    // The remark is counted in GBK bytes, so a Chinese character counts as two.
    if (TextRules::gbkLength(transfer.remark) > maxRemarkBytes)
        return Failure{PurseTr::tr("备注不能超过255个字，请重新输入！")};
    if (const Result<> from = checkPurse(transfer.fromPurseCode,
                                         stored ? stored->fromPurseCode : QString(),
                                         PurseTr::tr("转出账户"));
        !from)
        return from;
    return checkPurse(transfer.toPurseCode, stored ? stored->toPurseCode : QString(),
                      PurseTr::tr("转入账户"));
}

// A fee of 0 gives an empty number, which add and edit store as NULL through textOrNull. Otherwise
// the fee is written as a payout from the source purse on the transfer's date, and its number is
// read from the same EntryStore right after the write.
Result<QString> TransferStore::bookFee(const Transfer &transfer) const
{
    if (transfer.fee == 0)
        return QString();
    EntryStore entries(m_context);
    const Result<bool> written = entries.write(
        EntryKind::Payout, QStringLiteral("0"), QString(), transfer.date, transfer.feeCategoryCode,
        Amounts::toFen(transfer.fee), transfer.feeMemberCode, PurseTr::tr("转账手续费"),
        QStringLiteral("0"), transfer.fromPurseCode);
    if (!written)
        return written.failure();
    // A write that reports false without a failure becomes EntryStore's own failure text.
    if (!*written)
        return EntryStore::writeFailure();
    return entries.lastNumber();
}

Result<> TransferStore::dropFee(const QString &feeEntryNumber) const
{
    if (feeEntryNumber.isEmpty())
        return {};
    // Only a database failure stops the caller; the boolean outcome of the delete is not
    // inspected, so a fee entry that is already gone does not block an edit or a removal.
    const Result<bool> removed = EntryStore(m_context).write(
        EntryKind::Payout, QStringLiteral("2"), feeEntryNumber, QDate(), QString(), 0, QString(),
        QString(), QString());
    if (!removed)
        return removed.failure();
    return {};
}

Result<QString> TransferStore::add(const Transfer &transfer) const
{
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    if (const Result<> checked = check(transfer, nullptr); !checked)
        return checked.failure();
    // The number is drawn only after check passes, so a refused transfer draws none.
    const Result<QString> drawn = m_context.sequence().CreateSequSEQ(QStringLiteral("ZZ"));
    if (!drawn)
        return drawn.failure();
    // The fee is booked before the transfer row because that row stores the fee entry's number.
    const Result<QString> fee = bookFee(transfer);
    if (!fee)
        return fee.failure();
    const Result<> written = m_context.data().execute(SqlStatement(
        QStringLiteral("insert into t_transfer (transfer_no, account_cd, from_purse_cd, to_purse_cd,"
                       " amount, transfer_date, fee_payout_no, remark, create_date)"
                       " values (:number, :account, :from, :to, :amount, :date, :fee, :remark, :created)"),
        {{QStringLiteral(":number"), *drawn},
         {QStringLiteral(":account"), m_context.session().accountCode},
         {QStringLiteral(":from"), transfer.fromPurseCode},
         {QStringLiteral(":to"), transfer.toPurseCode},
         {QStringLiteral(":amount"), Amounts::toFen(transfer.amount)},
         {QStringLiteral(":date"), transfer.date.toString(Qt::ISODate)},
         {QStringLiteral(":fee"), SqlValues::textOrNull(*fee)},
         {QStringLiteral(":remark"), transfer.remark.isNull() ? QStringLiteral("") : transfer.remark},
         {QStringLiteral(":created"), AppClock::nowText()}}));
    if (!written)
        return written.failure();
    m_context.changes().pursesWritten();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return *drawn;
}

Result<> TransferStore::edit(const Transfer &transfer) const
{
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    const Result<std::optional<Transfer>> stored = find(transfer.number);
    if (!stored)
        return stored.failure();
    if (!*stored)
        return Failure{PurseTr::tr("该转账记录已不存在，请刷新后重试！")};
    // The stored transfer is passed so that a purse it already uses passes even if that purse is
    // now stopped.
    if (const Result<> checked = check(transfer, &**stored); !checked)
        return checked;
    // The fee is booked anew, so its purse, date and category always follow the transfer.
    if (const Result<> dropped = dropFee((*stored)->feeEntryNumber); !dropped)
        return dropped;
    const Result<QString> fee = bookFee(transfer);
    if (!fee)
        return fee.failure();
    // The update matches on transfer_no alone; find has already confirmed the account. account_cd
    // and create_date are not touched.
    const Result<> written = m_context.data().execute(SqlStatement(
        QStringLiteral("update t_transfer set from_purse_cd = :from, to_purse_cd = :to,"
                       " amount = :amount, transfer_date = :date, fee_payout_no = :fee,"
                       " remark = :remark where transfer_no = :number"),
        {{QStringLiteral(":number"), transfer.number},
         {QStringLiteral(":from"), transfer.fromPurseCode},
         {QStringLiteral(":to"), transfer.toPurseCode},
         {QStringLiteral(":amount"), Amounts::toFen(transfer.amount)},
         {QStringLiteral(":date"), transfer.date.toString(Qt::ISODate)},
         {QStringLiteral(":fee"), SqlValues::textOrNull(*fee)},
         {QStringLiteral(":remark"), transfer.remark.isNull() ? QStringLiteral("") : transfer.remark}}));
    if (!written)
        return written;
    m_context.changes().pursesWritten();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return {};
}

// An unknown number, or one from another account, gives false rather than a failure, so the caller
// can tell that nothing was removed apart from an error.
Result<bool> TransferStore::remove(const QString &number) const
{
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return DataModule::databaseFailure();
    const Result<std::optional<Transfer>> stored = find(number);
    if (!stored)
        return stored.failure();
    if (!*stored)
        return false;
    // The fee entry is deleted before the transfer row, within the same transaction.
    if (const Result<> dropped = dropFee((*stored)->feeEntryNumber); !dropped)
        return dropped.failure();
    const Result<> written = m_context.data().execute(SqlStatement(
        QStringLiteral("delete from t_transfer where transfer_no = :number"),
        {{QStringLiteral(":number"), number}}));
    if (!written)
        return written.failure();
    m_context.changes().pursesWritten();
    if (!transaction.commit())
        return DataModule::databaseFailure();
    return true;
}
