#pragma once

#include "billimport/bankbill.h"
#include "data/result.h"
#include "data/sqlstatement.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class AppContext;

// "交易对方 contains 美团 → 餐饮/午餐": a rule the user made; it beats every other proposal.
struct BillRule
{
    qlonglong number = 0;
    QString counterpartyContains;
    QString categoryCode;
    QString memberCode; // empty: the member is proposed as without a rule
};

// The category and member the user chose last time for a counterparty.
struct BillChoice
{
    QString categoryCode;
    QString memberCode;
};

// A transaction as remembered once imported: its order number, and enough to find a purchase
// again when its refund comes in a later bill.
struct ImportedTransaction
{
    QString orderNumber;
    QString entryNumber; // the entry it became; a refund: the entry it was taken off
    QString counterparty;
    QDateTime time;
    double amount = 0;   // as the bill gave it
    double refunded = 0; // a purchase: what refunds have taken off its entry
    QString refundOf;    // a refund: the order number of its purchase
    QString transferNumber; // a transfer between one's own purses: the transfer it became
};

// A purchase imported earlier, with its expense entry as that stands now.
struct ImportedPurchase
{
    QString orderNumber;
    QString entryNumber;
    QDateTime time; // invalid for purchases remembered before times were kept
    double entryAmount = 0;
    QString entryRemark;
    double refunded = 0;
    // Taken off when it was booked, as its bill's status said, with no refund row of its own
    // yet: the refund row that comes later was counted then.
    double awaitingRow = 0;
};

// What bill imports remember between runs: the transactions already brought in, the user's
// rules and last choices, and the column mappings of bank bills. The only reader and writer
// of the t_bill_* tables.
class BillMemory
{
public:
    explicit BillMemory(AppContext &context);

    // In the order they were made; the first that fits a transaction wins.
    Result<QList<BillRule>> rules() const;
    Result<> addRule(const BillRule &rule) const;
    Result<> removeRule(qlonglong number) const;

    // By counterparty.
    Result<QHash<QString, BillChoice>> choices() const;
    // The order numbers of a source already imported.
    Result<QSet<QString>> importedOrders(const QString &sourceKey) const;

    // Purchases imported earlier whose expense entry the logged-in account still holds: the
    // one of that order number, or those of that counterparty made between from and to.
    Result<std::optional<ImportedPurchase>> importedPurchase(const QString &sourceKey,
                                                             const QString &orderNumber) const;
    Result<QList<ImportedPurchase>> importedPurchases(const QString &sourceKey,
                                                      const QString &counterparty,
                                                      const QDateTime &from,
                                                      const QDateTime &to) const;

    // The purses the logged-in account chose for payment texts (scope: the bill's source)
    // or for bank statements (scope "bank", by header), by text.
    Result<QHash<QString, QString>> purseChoices(const QString &scope) const;
    Result<> savePurseChoice(const QString &scope, const QString &payment, const QString &purseCode) const;
    static QString bankScope() { return QStringLiteral("bank"); }

    // The mapping remembered for a header; an incomplete one when there is none.
    Result<BankMapping> mapping(const QString &headerKey) const;
    Result<> saveMapping(const QString &headerKey, const BankMapping &mapping) const;

    // Written with the entries, inside the import's own transaction.
    static SqlStatement markImportedStatement(const QString &sourceKey,
                                              const ImportedTransaction &transaction,
                                              const QDateTime &moment);
    // A purchase's refunds so far, once another was taken off its entry.
    static SqlStatement refundedStatement(const QString &sourceKey, const QString &orderNumber,
                                          double refunded);
    // An empty purse forgets the choice.
    static SqlStatement rememberPurseStatement(const QString &accountCode, const QString &scope,
                                               const QString &payment, const QString &purseCode);
    static SqlStatement rememberChoiceStatement(const QString &counterparty, const QString &typeCode,
                                                const BillChoice &choice);

private:
    Result<QList<ImportedPurchase>> purchases(const SqlStatement &statement) const;

    AppContext &m_context;
};
