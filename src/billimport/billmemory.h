#pragma once

#include "billimport/bankbill.h"
#include "data/result.h"
#include "data/sqlstatement.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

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

    // The mapping remembered for a header; an incomplete one when there is none.
    Result<BankMapping> mapping(const QString &headerKey) const;
    Result<> saveMapping(const QString &headerKey, const BankMapping &mapping) const;

    // Written with the entries, inside the import's own transaction.
    static SqlStatement markImportedStatement(const QString &sourceKey, const QString &orderNumber,
                                              const QString &entryNumber, const QDateTime &moment);
    static SqlStatement rememberChoiceStatement(const QString &counterparty, const QString &typeCode,
                                                const BillChoice &choice);

private:
    AppContext &m_context;
};
