#pragma once

#include "data/entrykind.h"
#include "data/result.h"
#include "data/sqlstatement.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class AppContext;

// The search of the expense and income query windows without their widgets: the conditions,
// their check, the statement built from them and the lists that feed the condition panel.
// One class serves both kinds; the analysis windows build their detail statements with it.
class EntryQuery
{
public:
    // The condition panel as the user filled it.
    struct Conditions
    {
        QDate beginDate;
        QDate endDate;
        QString beginAmount; // text as typed; 0 means no bound
        QString endAmount;
        QString bigName;    // "全部" for every category
        QString smallName;  // "全部" for the big category with all its sub-categories
        QString memberName; // "全部" for every member
        QString remark;     // keyword searched in the remark
        QString purse = QString(); // a purse code; empty for every purse, noPurse() for entries without one

        bool operator==(const Conditions &other) const;
    };

    // The first rule the conditions break and the control to put the focus on.
    struct Check
    {
        enum class Field { None, BeginDate, BeginAmount, EndAmount };
        Field field = Field::None;
        QString message;
        bool passed() const { return field == Field::None; }
    };

    EntryQuery(AppContext &context, EntryKind kind);

    EntryKind kind() const { return m_kind; }
    QString prefix() const;          // "payout" / "income": table t_<prefix>, columns <prefix>_…
    QString itemType() const;        // "ZC" / "SR"
    QString dialogCode() const;      // usage-hit code of the window: "6" / "5"
    QString unknownCategory() const; // "ZC_-1" / "SR_-1"
    QString kindWord() const;        // "支出" / "收入"

    // The window's list before the first search: the query display period, all accounts.
    SqlStatement openingStatement() const;

    // Begin date not after the end date, both amounts numbers of 0 or more, the end amount
    // not below the begin amount.
    static Check check(const Conditions &conditions);

    // The purse condition that finds the entries booked in no purse ("未指定").
    static QString noPurse() { return QStringLiteral("ZJ_-1"); }

    // Yesterday to today, amounts 0, every category, member and purse, no keyword.
    Conditions cleared() const;
    // The conditions as a search remembers them: names, keyword and end amount without spaces.
    static Conditions remembered(const Conditions &typed);

    // The statement of a search: the logged-in account's entries of the period, the amount
    // range (a bound of 0 is none), the category with its own sub-categories, the member and
    // the remark keyword (taken literally) and the purse (a code or noPurse()), newest first.
    // Empty codes and keyword add no condition. Every value is bound.
    SqlStatement connectSqlStr(const QString &itemCode, const QDate &beginDate,
                               const QDate &endDate, double beginAmount, double endAmount,
                               const QString &memberCode, const QString &remark,
                               const QString &purse = QString()) const;

    // (code, name) of the account's purses for the panel's list, stopped ones included: their
    // entries are still searched for.
    Result<QList<QPair<QString, QString>>> purses() const;

    // A whole search for checked conditions: finds the category and member codes by their
    // names, records the usage hits of the window and returns the statement.
    Result<SqlStatement> search(const Conditions &conditions);

    // The category code for the names of the panel: empty for "全部"; the small category is
    // looked for under its own big one. A category chosen in the panel that no longer exists
    // gives unknownCategory(), which no entry carries: such a search finds nothing rather
    // than every category's entries.
    Result<QString> categoryCode(const QString &bigName, const QString &smallName) const;
    // The member code for the panel's name: empty for "全部" or no name; unknownMember() for
    // a member that no longer exists.
    Result<QString> memberCode(const QString &memberName) const;
    static QString unknownMember() { return QStringLiteral("CY_-1"); }
    // The code of a big category of this kind by its name, unknownCategory() when none.
    Result<QString> bigCategoryCode(const QString &bigName) const;

    // Names for the panel's lists, without the trailing "全部".
    Result<QStringList> bigNames() const;    // ranked for this window
    Result<QStringList> memberNames() const; // ranked for this window
    // The small categories of a big one after the user picked it, and when the conditions are
    // set from outside: ranked for the window, or all in table order (the kinds differ).
    Result<QStringList> smallNamesAfterPick(const QString &bigName) const;
    Result<QStringList> smallNamesForSetting(const QString &bigName) const;

private:
    Result<QStringList> rankedSmallNames(const QString &bigName) const;
    Result<QStringList> allSmallNames(const QString &bigName) const;

    AppContext &m_context;
    EntryKind m_kind;
};
