#pragma once

#include "billimport/billmemory.h"
#include "billimport/billparser.h"
#include "data/result.h"

#include <QHash>
#include <QList>
#include <QString>

class AppContext;

// The category and member a transaction is proposed to be booked on, and why.
struct CategoryProposal
{
    // Chosen: picked by the user in the preview.
    enum class Basis { None, Rule, LastChoice, BillCategory, Chosen };

    QString categoryCode; // empty: the user picks
    QString memberCode;
    Basis basis = Basis::None;
};

// A category an entry can be booked on: a small one, or a big one without small ones.
struct BookableCategory
{
    QString code;
    QString name;
    QString bigName; // empty for a big category standing for itself
    QString typeCode; // "ZC" or "SR"

    // "餐饮/午餐", or the big category's name alone.
    QString label() const;
};

// Proposes, in this order: the first rule whose text the counterparty contains, the choice
// made last time for the counterparty, the bill's own category mapped to one of the ledger,
// else nothing. Only categories of the transaction's kind (expense for money out, income for
// money in) are ever proposed.
class CategoryProposer
{
public:
    CategoryProposer(QList<BillRule> rules, QHash<QString, BillChoice> choices,
                     QList<BookableCategory> categories, QString payoutMember,
                     QString incomeMember);

    // With the ledger's categories, the user's rules and choices, and the members the entry
    // dialogs would show first.
    static Result<CategoryProposer> load(AppContext &context);

    CategoryProposal propose(const BillTransaction &transaction) const;

    const QList<BookableCategory> &categories() const { return m_categories; }
    // The category of that code, or nullptr.
    const BookableCategory *category(const QString &code) const;
    QString defaultMember(const QString &typeCode) const;

    static QString typeCodeFor(BillTransaction::Direction direction);

private:
    QString categoryForBill(const BillTransaction &transaction, const QString &typeCode) const;
    bool fits(const QString &categoryCode, const QString &typeCode) const;

    QList<BillRule> m_rules;
    QHash<QString, BillChoice> m_choices;
    QList<BookableCategory> m_categories;
    QHash<QString, qsizetype> m_byCode;
    QHash<QString, QString> m_codeByTypeAndName; // first category of a name, per type
    QString m_payoutMember;
    QString m_incomeMember;
};
