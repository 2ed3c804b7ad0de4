/*
 * Proposes the category and member a bill transaction should be booked on. The constructor indexes
 * the bookable categories once, by code and by type plus name, and `propose` reads only those
 * indexes with the stored rules and choices. It tries three sources in turn: a counterparty rule,
 * the last choice for that counterparty, then the bill's own category mapped through a name table.
 * `load` reads the rules, choices, enabled categories and each entry dialog's first member. It
 * then builds a proposer from them.
 */
#include "billimport/categoryproposer.h"

#include "data/appcontext.h"
#include "data/picklist.h"

namespace {

// The categories both payment services sort transactions into, and the names a ledger
// usually gives the same spending, best first. A meal is told by its hour.
struct BillCategoryNames
{
    // The service's category text, matched whole after trimming.
    const char *billCategory;
    // The entry kind these ledger names apply to, compared with the kind derived from the
    // transaction's direction.
    const char *typeCode;
    // Tried in order; the first one the ledger has a category for wins.
    std::initializer_list<const char *> ledgerNames;
};

// A bill category may appear under both kinds. "转账红包" paid out maps to gift names, while received
// it maps to "红包收入". `categoryForBill` appends the names of every entry matching both text and
// kind.
const BillCategoryNames billCategoryNames[] = {
    {"交通出行", "ZC", {"交通出行", "公交地铁", "打车", "交通"}},
    {"爱车养车", "ZC", {"爱车养车", "加油", "停车过路"}},
    {"日用百货", "ZC", {"日用百货", "日用品"}},
    {"超市", "ZC", {"日用品"}},
    {"服饰装扮", "ZC", {"服饰装扮", "服装鞋帽"}},
    {"数码电器", "ZC", {"数码电器", "家电数码"}},
    {"家居家装", "ZC", {"家居家装", "日用品"}},
    {"充值缴费", "ZC", {"充值缴费", "话费网费", "水电燃气"}},
    {"住房物业", "ZC", {"住房物业", "物业费", "房租房贷"}},
    {"医疗健康", "ZC", {"医疗健康", "门诊", "药品", "医疗"}},
    {"教育培训", "ZC", {"教育培训", "培训班", "学费", "教育"}},
    {"文化休闲", "ZC", {"文化休闲", "电影演出", "娱乐"}},
    {"运动户外", "ZC", {"运动户外", "运动健身"}},
    {"酒店旅游", "ZC", {"酒店旅游", "旅游"}},
    {"转账红包", "ZC", {"红包礼金", "人情往来"}},
    {"微信红包", "ZC", {"红包礼金", "人情往来"}},
    {"转账红包", "SR", {"红包收入"}},
    {"微信红包", "SR", {"红包收入"}},
    {"投资理财", "SR", {"理财收益", "投资"}},
};

// The hour runs 0–23. For example, 9 gives 早餐, 14 gives 午餐, and 15 or later gives 晚餐.
const char *mealAt(int hour)
{
    return hour < 10 ? "早餐" : hour < 15 ? "午餐" : "晚餐";
}

} // namespace

QString BookableCategory::label() const
{
    return bigName.isEmpty() ? name : bigName + QLatin1Char('/') + name;
}

CategoryProposer::CategoryProposer(QList<BillRule> rules, QHash<QString, BillChoice> choices,
                                   QList<BookableCategory> categories, QString payoutMember,
                                   QString incomeMember)
    : m_rules(std::move(rules)),
      m_choices(std::move(choices)),
      m_categories(std::move(categories)),
      m_payoutMember(std::move(payoutMember)),
      m_incomeMember(std::move(incomeMember))
{
    // `m_byCode` keeps an index into `m_categories`, so `category()` hands back a pointer into
    // that list.
    for (qsizetype i = 0; i < m_categories.size(); ++i) {
        const BookableCategory &category = m_categories[i];
        m_byCode.insert(category.code, i);
        const QString key = category.typeCode + QLatin1Char('/') + category.name;
        // When two categories of one kind share a name, the first in list order keeps the slot.
        // That order follows the query's ORDER BY.
        if (!m_codeByTypeAndName.contains(key))
            m_codeByTypeAndName.insert(key, category.code);
    }
}

Result<CategoryProposer> CategoryProposer::load(AppContext &context)
{
    const BillMemory memory(context);
    const Result<QList<BillRule>> rules = memory.rules();
    if (!rules)
        return rules.failure();
    const Result<QHash<QString, BillChoice>> choices = memory.choices();
    if (!choices)
        return choices.failure();

    // Sorting `item_type_cd` DESC lists ZC categories before SR ones. Each big category's small
    // ones follow it in code order.
    QSqlQuery query = context.data().newQuery();
    // Small categories under enabled big ones, and big ones with no small ones at all.
    if (const Result<> read = context.data().exeQuery(
            {"SELECT s.item_cd, s.item_name, coalesce(b.item_name, ''), s.item_type_cd"
             " FROM t_sys_item s LEFT JOIN t_sys_item b ON b.item_cd = s.parent_item_cd"
             " WHERE s.item_type_cd IN ('ZC', 'SR') AND s.enable_flag = 1"
             " AND ((s.parent_item_cd <> '0' AND b.enable_flag = 1)"
             "  OR (s.parent_item_cd = '0' AND NOT EXISTS (SELECT 1 FROM t_sys_item c"
             "      WHERE c.parent_item_cd = s.item_cd)))"
             " ORDER BY s.item_type_cd DESC, coalesce(b.item_cd, s.item_cd), s.item_cd"},
            query);
        !read)
        return read.failure();
    QList<BookableCategory> categories;
    while (query.next())
        categories.append({query.value(0).toString(), query.value(1).toString(),
                           query.value(2).toString(), query.value(3).toString()});

    const QString account = context.session().accountName;
    // Slot 0 holds the payout member and slot 1 the income member. A dialog offering no members
    // leaves its slot empty, so `defaultMember` then gives an empty code.
    QString firstMember[2];
    const QString dialogs[2] = {PickList::payoutEntryDialog(), PickList::incomeEntryDialog()};
    for (int i = 0; i < 2; ++i) {
        const auto members = PickList::members(context, dialogs[i], account);
        if (!members)
            return members.failure();
        if (!members->isEmpty())
            firstMember[i] = members->first().first;
    }
    return CategoryProposer(*rules, *choices, categories, firstMember[0], firstMember[1]);
}

// Any direction other than In, including Neither, is proposed an expense category.
QString CategoryProposer::typeCodeFor(BillTransaction::Direction direction)
{
    return direction == BillTransaction::Direction::In ? QStringLiteral("SR") : QStringLiteral("ZC");
}

const BookableCategory *CategoryProposer::category(const QString &code) const
{
    const auto found = m_byCode.constFind(code);
    return found == m_byCode.cend() ? nullptr : &m_categories[*found];
}

QString CategoryProposer::defaultMember(const QString &typeCode) const
{
    return typeCode == QLatin1String("SR") ? m_incomeMember : m_payoutMember;
}

// An unknown code, or one of the other kind, fails the check. A rule or choice naming a disabled
// category, or an income category for money out, is then passed over.
bool CategoryProposer::fits(const QString &categoryCode, const QString &typeCode) const
{
    const BookableCategory *found = category(categoryCode);
    return found && found->typeCode == typeCode;
}

QString CategoryProposer::categoryForBill(const BillTransaction &transaction,
                                          const QString &typeCode) const
{
    const QString billCategory = transaction.billCategory.trimmed();
    if (billCategory.isEmpty())
        return {};
    // The names are tried in this order: the bill category itself, then for expenses the meal and
    // 餐饮, then the table's names. For example, 餐饮美食 at 12:30 tries 餐饮美食, 午餐, 餐饮 in turn.
    QStringList names{billCategory};
    if (billCategory == QStringLiteral("餐饮美食") && typeCode == QLatin1String("ZC"))
        names << QString::fromUtf8(mealAt(transaction.time.time().hour())) << QStringLiteral("餐饮");
    for (const BillCategoryNames &entry : billCategoryNames) {
        if (billCategory == QString::fromUtf8(entry.billCategory)
            && typeCode == QLatin1String(entry.typeCode)) {
            for (const char *name : entry.ledgerNames)
                names << QString::fromUtf8(name);
        }
    }
    for (const QString &name : names) {
        const QString code = m_codeByTypeAndName.value(typeCode + QLatin1Char('/') + name);
        if (!code.isEmpty())
            return code;
    }
    return {};
}

CategoryProposal CategoryProposer::propose(const BillTransaction &transaction) const
{
    const QString typeCode = typeCodeFor(transaction.direction);
    CategoryProposal proposal;
    proposal.memberCode = defaultMember(typeCode);
    // Rules are checked in list order, and the first fitting match wins. A rule with empty text is
    // skipped, since it would match every counterparty. Matching ignores case.
    for (const BillRule &rule : m_rules) {
        if (!rule.counterpartyContains.isEmpty()
            && transaction.counterparty.contains(rule.counterpartyContains, Qt::CaseInsensitive)
            && fits(rule.categoryCode, typeCode)) {
            proposal.categoryCode = rule.categoryCode;
            if (!rule.memberCode.isEmpty())
                proposal.memberCode = rule.memberCode;
            proposal.basis = CategoryProposal::Basis::Rule;
            return proposal;
        }
    }
    // Choices are keyed by the exact counterparty, and an empty counterparty never takes one.
    const auto choice = m_choices.constFind(transaction.counterparty);
    if (!transaction.counterparty.isEmpty() && choice != m_choices.cend()
        && fits(choice->categoryCode, typeCode)) {
        proposal.categoryCode = choice->categoryCode;
        if (!choice->memberCode.isEmpty())
            proposal.memberCode = choice->memberCode;
        proposal.basis = CategoryProposal::Basis::LastChoice;
        return proposal;
    }
    // With no match, the category stays empty and the basis stays None, while the default member
    // is kept.
    proposal.categoryCode = categoryForBill(transaction, typeCode);
    if (!proposal.categoryCode.isEmpty())
        proposal.basis = CategoryProposal::Basis::BillCategory;
    return proposal;
}
