/*
 * Holds the condition logic shared by the expense and income query windows; every kind-dependent
 * name, table prefix and code is derived from m_kind. check validates the typed conditions, and
 * search then turns names into codes with categoryCode and memberCode, builds the SQL in
 * connectSqlStr and records each code as a usage hit for the window, in that order, stopping at
 * the first failure. The lists for the condition panel come from PickList's rankings or, for some
 * small-category lists, straight from t_sys_item in row order.
 */
#include "query/entryquery.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/categorycondition.h"
#include "data/likepattern.h"
#include "data/picklist.h"
#include "data/textrules.h"
#include "ledger/entrylookup.h"
#include "purse/pursestore.h"
#include "query/querytr.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// The comparison is exact text, so a name with spaces around it counts as "all" only once the
// caller has stripped them.
bool isAll(const QString &name)
{
    return name == PickList::allEntries();
}
} // namespace

bool EntryQuery::Conditions::operator==(const Conditions &other) const
{
    // Every field takes part, the purse included, so two sets of conditions that differ only in
    // the purse are unequal.
    return beginDate == other.beginDate && endDate == other.endDate
           && beginAmount == other.beginAmount && endAmount == other.endAmount
           && bigName == other.bigName && smallName == other.smallName
           && memberName == other.memberName && remark == other.remark && purse == other.purse;
}

EntryQuery::EntryQuery(AppContext &context, EntryKind kind) : m_context(context), m_kind(kind) {}

QString EntryQuery::prefix() const
{
    return EntryKinds::prefix(m_kind);
}

QString EntryQuery::itemType() const
{
    return EntryKinds::typeCode(m_kind);
}

QString EntryQuery::dialogCode() const
{
    return m_kind == EntryKind::Payout ? PickList::payoutQueryWindow()
                                       : PickList::incomeQueryWindow();
}

QString EntryQuery::unknownCategory() const
{
    return EntryKinds::unknownCategory(m_kind);
}

QString EntryQuery::kindWord() const
{
    return EntryKinds::word(m_kind);
}

SqlStatement EntryQuery::openingStatement() const
{
    // Only the kind chooses which stored statement opens the window; the catalogue supplies its
    // text.
    return m_context.catalogue().getSqlStr(m_kind == EntryKind::Payout
                                               ? QStringLiteral("payoutQuery")
                                               : QStringLiteral("incomeQuery"));
}

EntryQuery::Check EntryQuery::check(const Conditions &conditions)
{
    using Field = Check::Field;
    // The date rule is tested first, so with a reversed period and a bad amount only the period is
    // reported and focused.
    if (conditions.beginDate > conditions.endDate)
        return {Field::BeginDate, QueryTr::tr("开始时间不能大于结束时间，请指定正确的时间段！")};

    const QString notANumber = QueryTr::tr("您输入的金额不是有效的数值，请重新输入！");
    double begin = 0;
    double end = 0;
    // Each amount must parse; with a begin of "abc" the result names BeginAmount and the end
    // amount is not looked at.
    if (!Amounts::parse(conditions.beginAmount, &begin))
        return {Field::BeginAmount, notANumber};
    if (!Amounts::parse(conditions.endAmount, &end))
        return {Field::EndAmount, notANumber};

    const QString negative = QueryTr::tr("您输入的金额不能小于0，请重新输入！");
    if (begin < 0)
        return {Field::BeginAmount, negative};
    if (end < 0)
        return {Field::EndAmount, negative};
    // A begin of 50 with an end of 20 fails here and points at the begin field.
    if (end < begin)
        return {Field::BeginAmount, QueryTr::tr("起始金额不能大于结束金额，请指定正确的金额段！")};
    return {};
}

EntryQuery::Conditions EntryQuery::cleared() const
{
    const QDate today = AppClock::today();
    // The values follow the order of Conditions' fields; the last two empty strings mean no remark
    // keyword and every purse.
    return {today.addDays(-1),        today,
            QStringLiteral("0"),      QStringLiteral("0"),
            PickList::allEntries(),   PickList::allEntries(),
            PickList::allEntries(),   QString(),
            QString()};
}

EntryQuery::Conditions EntryQuery::remembered(const Conditions &typed)
{
    Conditions kept = typed;
    // Dates, the begin amount and the purse are copied unchanged; the stripped copy is what a
    // reset later puts back into the panel.
    kept.endAmount = TextRules::withoutSpaces(typed.endAmount);
    kept.bigName = TextRules::withoutSpaces(typed.bigName);
    kept.smallName = TextRules::withoutSpaces(typed.smallName);
    kept.memberName = TextRules::withoutSpaces(typed.memberName);
    kept.remark = TextRules::withoutSpaces(typed.remark);
    return kept;
}

SqlStatement EntryQuery::connectSqlStr(const QString &itemCode, const QDate &beginDate,
                                       const QDate &endDate, double beginAmount,
                                       double endAmount, const QString &memberCode,
                                       const QString &remark, const QString &purse) const
{
    const QString p = prefix();
    // Dates are compared as real days: from the first day up to, not including, the day after
    // the last, so a stored value that carries a time of day is found as well.
    SqlStatement statement(
        SqlCatalogue::entryListSelect(p)
            + QStringLiteral(" where a.%1_account_cd = :accountCode"
                             " and a.%1_date >= :beginDate and a.%1_date < :dayAfterEnd")
                  .arg(p),
        {{QStringLiteral(":accountCode"), m_context.session().accountCode},
         {QStringLiteral(":beginDate"), beginDate.toString(Qt::ISODate)},
         {QStringLiteral(":dayAfterEnd"), endDate.addDays(1).toString(Qt::ISODate)}});
    // A bound of 0 or less adds no condition, so 0 to 100 adds only the upper bound and 0 to 0
    // adds none.
    if (beginAmount > 0)
        statement.append(QStringLiteral(" and a.%1_amt >= :beginAmount").arg(p),
                         {{QStringLiteral(":beginAmount"), beginAmount}});
    if (endAmount > 0)
        statement.append(QStringLiteral(" and a.%1_amt <= :endAmount").arg(p),
                         {{QStringLiteral(":endAmount"), endAmount}});
    // CategoryCondition supplies both the clause on the item column and the values it binds, and
    // they are appended together.
    const SqlStatement category =
        CategoryCondition::forColumn(QStringLiteral("a.%1_item_cd").arg(p), itemCode);
    statement.append(category.text, category.values);
    if (!memberCode.isEmpty())
        statement.append(QStringLiteral(" and a.%1_obj_cd = :memberCode").arg(p),
                         {{QStringLiteral(":memberCode"), memberCode}});
    // The keyword goes through LikePattern::containing and the clause declares a backslash as the
    // LIKE escape character; together they match the keyword as literal text.
    if (!remark.isEmpty())
        statement.append(QStringLiteral(" and a.%1_remark like :remark escape '\\'").arg(p),
                         {{QStringLiteral(":remark"), LikePattern::containing(remark)}});
    // noPurse() is tested before the empty case and becomes an IS NULL test instead of a bound
    // value.
    if (purse == noPurse())
        statement.append(QStringLiteral(" and a.purse_cd is null"));
    else if (!purse.isEmpty())
        statement.append(QStringLiteral(" and a.purse_cd = :purse"), {{QStringLiteral(":purse"), purse}});
    // Entries on the same day come newest created first.
    statement.append(QStringLiteral(" order by a.%1_date desc,a.create_date desc").arg(p));
    return statement;
}

Result<SqlStatement> EntryQuery::search(const Conditions &conditions)
{
    // Both lookups run before anything is built, so a failed lookup returns with no statement and
    // no hit recorded.
    const Result<QString> itemCode = categoryCode(conditions.bigName, conditions.smallName);
    if (!itemCode)
        return itemCode.failure();
    const Result<QString> member = memberCode(conditions.memberName);
    if (!member)
        return member.failure();
    double beginAmount = 0;
    double endAmount = 0;
    // search expects conditions that check() has accepted, so the parse results are not tested
    // again here.
    Amounts::parse(conditions.beginAmount, &beginAmount);
    Amounts::parse(conditions.endAmount, &endAmount);
    const SqlStatement statement =
        connectSqlStr(*itemCode, conditions.beginDate, conditions.endDate, beginAmount, endAmount,
                      *member, TextRules::withoutSpaces(conditions.remark), conditions.purse);
    // Names that no longer exist count as empty codes.
    for (const QString &hit : {*itemCode == unknownCategory() ? QString() : *itemCode,
                               *member == unknownMember() ? QString() : *member}) {
        // The category code is recorded before the member code, both under this window's dialog
        // code; the first failure ends the search with no statement.
        if (const Result<> recorded = PickList::SetItemHit(m_context, dialogCode(), hit); !recorded)
            return recorded.failure();
    }
    return statement;
}

Result<QString> EntryQuery::categoryCode(const QString &bigName, const QString &smallName) const
{
    // "全部" as the big name means every category, whatever the small name says.
    if (isAll(bigName))
        return QString();
    // The small name is stripped before it is compared with "全部"; the big name is stripped only
    // when it is passed to EntryLookup.
    const QString small = TextRules::withoutSpaces(smallName);
    return EntryLookup(m_context, m_kind)
        .categoryCode(TextRules::withoutSpaces(bigName), isAll(small) ? QString() : small);
}

Result<QString> EntryQuery::memberCode(const QString &memberName) const
{
    const QString name = TextRules::withoutSpaces(memberName);
    // An empty name and "全部" both give an empty code, which adds no member condition.
    if (name.isEmpty() || isAll(name))
        return QString();
    // unknownMember() is handed to getSingleValue as the value for a name that finds no row.
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select member_cd from t_sys_family where member_name = :name"),
                     {{QStringLiteral(":name"), name}}),
        unknownMember());
}

Result<QString> EntryQuery::bigCategoryCode(const QString &bigName) const
{
    return EntryLookup(m_context, m_kind).bigCategoryCode(TextRules::withoutSpaces(bigName));
}

Result<QStringList> EntryQuery::bigNames() const
{
    // The "0" parent asks for the big categories of this kind, ranked by this window's usage hits.
    return PickList::names(m_context, itemType(), dialogCode(), QString(), QStringLiteral("0"),
                           m_context.session().accountName);
}

Result<QStringList> EntryQuery::memberNames() const
{
    // Members come from the fixed "CY" type, with no parent code.
    return PickList::names(m_context, QStringLiteral("CY"), dialogCode(), QString(), QString(),
                           m_context.session().accountName);
}

Result<QStringList> EntryQuery::rankedSmallNames(const QString &bigName) const
{
    // A failed big-category lookup is passed on; otherwise the ranked small names are asked for
    // under the code it found.
    const Result<QString> parent = bigCategoryCode(bigName);
    if (!parent)
        return parent.failure();
    return PickList::names(m_context, itemType(), dialogCode(), QString(), *parent,
                           m_context.session().accountName);
}

Result<QStringList> EntryQuery::allSmallNames(const QString &bigName) const
{
    const Result<QString> parent = bigCategoryCode(bigName);
    if (!parent)
        return parent.failure();
    QSqlQuery query = m_context.data().newQuery();
    // Ordering by rowid keeps the table's own row order, with no ranking.
    const SqlStatement statement(
        QStringLiteral("select item_name from t_sys_item where parent_item_cd = :parent"
                       " order by rowid"),
        {{QStringLiteral(":parent"), *parent}});
    // A failed run returns its failure; otherwise the first column of every row is collected in
    // order.
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

Result<QStringList> EntryQuery::smallNamesAfterPick(const QString &bigName) const
{
    // Payout uses the ranked list after a pick and the full row-ordered list when conditions are
    // set from outside; income does the reverse.
    return m_kind == EntryKind::Payout ? rankedSmallNames(bigName) : allSmallNames(bigName);
}

Result<QStringList> EntryQuery::smallNamesForSetting(const QString &bigName) const
{
    return m_kind == EntryKind::Payout ? allSmallNames(bigName) : rankedSmallNames(bigName);
}

Result<QList<QPair<QString, QString>>> EntryQuery::purses() const
{
    // The pairs keep the order PurseStore::list returns and are turned around to (code, name).
    const Result<QList<Purse>> all = PurseStore(m_context).list();
    if (!all)
        return all.failure();
    QList<QPair<QString, QString>> found;
    for (const Purse &purse : *all)
        found.append({purse.code, purse.name});
    return found;
}
