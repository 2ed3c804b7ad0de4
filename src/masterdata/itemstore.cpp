/*
 * Keeps the two-level category tree in t_sys_item. A new code is drawn from the sequence under a
 * prefix: the type plus "_" for a big category, or the parent's code for a small one.
 * codeFromNumber shapes the number, and any code already in use is drawn again. The draw and the
 * insert share one CodedInsert transaction. setItem dispatches insert, update or delete and
 * notifies the context. deleteBlocker, nameTaken and the lookups serve the checks and pick lists,
 * and displayStatement narrows a catalogue query by the window's filters.
 */
#include "masterdata/itemstore.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/categorycondition.h"
#include "data/textrules.h"
#include "data/codedinsert.h"

#include <QSqlQuery>

namespace {

// Every draw that hits an existing code is skipped; the bound keeps a broken counter table
// from looping for ever.
constexpr int maxCodeDraws = 1000;

// Binds the same parameters for insert and update. :now stamps create_date with the current time
// in both cases, and the name is stored without spaces.
QVariantMap rowValues(const QString &code, const QString &name, const QString &parentCode,
                      const QString &typeCode, double limit, double sortWeight,
                      const QString &remark, int enabled)
{
    return {{QStringLiteral(":p1"), code},
            {QStringLiteral(":p2"), TextRules::withoutSpaces(name)},
            {QStringLiteral(":p3"), parentCode},
            {QStringLiteral(":p4"), typeCode},
            {QStringLiteral(":p5"), limit},
            {QStringLiteral(":p6"), sortWeight},
            {QStringLiteral(":p7"), remark},
            {QStringLiteral(":now"), AppClock::nowText()},
            {QStringLiteral(":p8"), enabled}};
}

} // namespace

ItemStore::ItemStore(AppContext &context) : m_context(context) {}

QString ItemStore::codeFromNumber(const QString &prefix, const QString &drawnNumber)
{
    // Keeps the characters of the drawn number after the prefix. For example, prefix "SR_" and
    // number "SR_7" leave "7", which is padded to give "SR_07". Two or more digits stay as they
    // are, and a number no longer than the prefix yields the bare prefix.
    QString digits = drawnNumber.mid(prefix.size());
    if (digits.size() == 1)
        digits.prepend(QLatin1Char('0'));
    return prefix + digits;
}

Result<QString> ItemStore::drawCode(const QString &prefix) const
{
    // Each pass draws one sequence number. A sequence failure is returned as it is, and a code
    // that already exists leads to another draw.
    for (int draw = 0; draw < maxCodeDraws; ++draw) {
        const Result<QString> number = m_context.sequence().CreateSequSEQ(prefix);
        if (!number)
            return number;
        const QString code = codeFromNumber(prefix, *number);
        // A sub-category counter past 99 can run into the code of another big category's
        // child (ZC_10 + 101 and ZC_101 + 01); such a code is passed over.
        const Result<bool> used = m_context.data().IsExists(SqlStatement(
            QStringLiteral("select 1 from t_sys_item where item_cd = :code"),
            {{QStringLiteral(":code"), code}}));
        if (!used)
            return used.failure();
        if (!*used)
            return code;
    }
    // After maxCodeDraws codes in a row that are all in use, the draw gives up with the generic
    // database failure, and the insert is abandoned.
    return DataModule::databaseFailure();
}

Result<QString> ItemStore::insert(const QString &name, const QString &parentCode,
                                  const QString &typeCode, double limit, double sortWeight,
                                  const QString &remark, int enabled) const
{
    // A big category (parent "0") is numbered under its type, e.g. "ZC_". A small one is numbered
    // under its parent's code, so its code starts with the parent's code.
    const QString prefix = parentCode == QLatin1String("0") ? typeCode + QLatin1Char('_')
                                                            : parentCode;
    // Both lambdas capture by reference, which holds because run finishes before insert returns.
    // The existence test in drawCode runs inside the same transaction as the insert.
    return CodedInsert::run(
        m_context, [&] { return drawCode(prefix); },
        [&](const QString &code) {
            return SqlStatement(
                QStringLiteral("insert into t_sys_item(item_cd,item_name,parent_item_cd,"
                               "item_type_cd,max_value,sort_height,item_remark,create_date,"
                               "enable_flag) values(:p1,:p2,:p3,:p4,:p5,:p6,:p7,:now,:p8)"),
                rowValues(code, name, parentCode, typeCode, limit, sortWeight, remark, enabled));
        });
}

Result<bool> ItemStore::setItem(const QString &operation, const QString &code,
                                const QString &name, const QString &parentCode,
                                const QString &typeCode, double limit, double sortWeight,
                                const QString &remark, int enabled, QString *newCode) const
{
    Result<> written;
    if (operation == QLatin1String("0")) {
        const Result<QString> inserted =
            insert(name, parentCode, typeCode, limit, sortWeight, remark, enabled);
        if (!inserted)
            return inserted.failure();
        // Only an insert fills newCode; an update or a delete leaves it untouched.
        if (newCode)
            *newCode = *inserted;
    } else if (operation == QLatin1String("1")) {
        // An update rewrites every column, including the parent and the type, and resets
        // create_date to the current time.
        written = m_context.data().execute(SqlStatement(
            QStringLiteral("update t_sys_item set item_name = :p2,parent_item_cd = :p3,"
                           "item_type_cd = :p4,max_value = :p5,sort_height = :p6,"
                           "item_remark = :p7,create_date = :now,enable_flag = :p8"
                           " where item_cd = :p1"),
            rowValues(code, name, parentCode, typeCode, limit, sortWeight, remark, enabled)));
    } else if (operation == QLatin1String("2")) {
        written = m_context.data().execute(
            SqlStatement(QStringLiteral("delete from t_sys_item where item_cd = :p1"),
                         {{QStringLiteral(":p1"), code}}));
    } else {
        // An unknown operation returns false without writing or notifying.
        return false;
    }
    if (!written)
        return written.failure();
    // Reached only after a successful write, so category listeners are told of real changes only.
    m_context.changes().categoriesWritten();
    return true;
}

Result<QString> ItemStore::deleteBlocker(const QString &code) const
{
    // The kind is read from the text before the first "_". "SR_03" tests incomes; any other
    // prefix, including "ZC", tests payouts.
    const bool income = code.section(QLatin1Char('_'), 0, 0) == QLatin1String("SR");
    const QString test = income
                             ? QStringLiteral("select 1 from t_income where income_item_cd = :code")
                             : QStringLiteral("select 1 from t_payout where payout_item_cd = :code");
    const Result<bool> used =
        m_context.data().IsExists(SqlStatement(test, {{QStringLiteral(":code"), code}}));
    if (!used)
        return used.failure();
    // Booked entries are tested before sub-categories, so this message wins when both apply.
    if (*used)
        return QStringLiteral("不能删除该科目，因为存在该科目的帐务数据，请先删除该科目下的帐务数据");
    // Small categories left without their big one would vanish from every list and entry.
    const Result<bool> parent = m_context.data().IsExists(
        SqlStatement(QStringLiteral("select 1 from t_sys_item where parent_item_cd = :code"),
                     {{QStringLiteral(":code"), code}}));
    if (!parent)
        return parent.failure();
    if (*parent)
        return QStringLiteral("不能删除该科目，因为该科目下还有子科目，请先删除它的子科目");
    return QString();
}

Result<bool> ItemStore::nameTaken(const QString &name, bool bigCategory,
                                  const QString &parentCode, const QString &typeCode,
                                  QString *existingCode) const
{
    // A big category is matched among the top rows of its type (parent "0"). A small one is
    // matched only among its siblings, so one small name may stand under different big categories.
    SqlStatement test = bigCategory
        ? SqlStatement(QStringLiteral("select item_cd from t_sys_item where item_name = :name"
                                      " and parent_item_cd = '0' and item_type_cd = :type"),
                       {{QStringLiteral(":type"), typeCode}})
        : SqlStatement(QStringLiteral("select item_cd from t_sys_item where item_name = :name"
                                      " and parent_item_cd = :parent"),
                       {{QStringLiteral(":parent"), parentCode}});
    // :name is added after construction so that both branches share the same binding.
    test.values.insert(QStringLiteral(":name"), TextRules::withoutSpaces(name));
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> ran = m_context.data().exeQuery(test, query); !ran)
        return ran.failure();
    // No row means the name is free. When rows match, only the first one's code is reported.
    if (!query.next())
        return false;
    if (existingCode)
        *existingCode = query.value(0).toString();
    return true;
}

Result<ItemStore::CodeNames> ItemStore::children(const QString &typeCode,
                                                 const QString &parentCode) const
{
    CodeNames result;
    QSqlQuery query = m_context.data().newQuery();
    const SqlStatement statement(
        QStringLiteral("select item_cd,item_name from t_sys_item"
                       " where item_type_cd = :type and parent_item_cd = :parent order by item_cd"),
        {{QStringLiteral(":type"), typeCode}, {QStringLiteral(":parent"), parentCode}});
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    // Rows come in item_cd order, so a small category follows the codes drawn under its parent.
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString()});
    return result;
}

Result<ItemStore::CodeNames> ItemStore::categoriesUnder(const QString &parentCode) const
{
    CodeNames categories;
    // Expense ("ZC") rows come before income ("SR") ones. The first failure aborts the whole list
    // instead of returning part of it.
    for (const QString &type : {QStringLiteral("ZC"), QStringLiteral("SR")}) {
        const Result<CodeNames> ofType = children(type, parentCode);
        if (!ofType)
            return ofType.failure();
        categories += *ofType;
    }
    return categories;
}

Result<ItemStore::CodeNames> ItemStore::types() const
{
    CodeNames result;
    QSqlQuery query = m_context.data().newQuery();
    // Only the two category types are listed. Descending code order puts "ZC" before "SR".
    const SqlStatement statement(QStringLiteral(
        "select item_type_cd,item_type_name from t_sys_item_type"
        " where item_type_cd in ('SR','ZC') order by item_type_cd desc"));
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString()});
    return result;
}

Result<QString> ItemStore::typeName(const QString &typeCode) const
{
    // Empty text is the value given when no type has that code.
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_type_name from t_sys_item_type"
                                    " where item_type_cd = :type"),
                     {{QStringLiteral(":type"), typeCode}}),
        QString());
}

Result<QString> ItemStore::categoryName(const QString &code) const
{
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_name from t_sys_item where item_cd = :code"),
                     {{QStringLiteral(":code"), code}}),
        QString());
}

Result<QString> ItemStore::categoryType(const QString &code) const
{
    // The type filter makes a code of any other type, like a missing code, give the empty
    // fallback.
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select item_type_cd from t_sys_item"
                                    " where item_cd = :code and item_type_cd in ('ZC','SR')"),
                     {{QStringLiteral(":code"), code}}),
        QString());
}

SqlStatement ItemStore::displayStatement(const Filter &filter) const
{
    // "-1" is the value each text filter uses for "no filter". Each active filter appends an "and"
    // condition, so the catalogue query must already end inside a where clause.
    const QString noFilter = QStringLiteral("-1");
    SqlStatement statement = m_context.catalogue().getSqlStr(QStringLiteral("itemDisplay"));
    if (filter.typeCode != noFilter)
        statement.append(QStringLiteral(" and b.item_type_cd = :filterType"),
                         {{QStringLiteral(":filterType"), filter.typeCode}});
    if (filter.bigCode != noFilter) {
        // CategoryCondition builds the condition on b.item_cd for the chosen big category, with
        // its own bound values. Both the text and the values are merged into the statement.
        const SqlStatement family = CategoryCondition::forColumn(QStringLiteral("b.item_cd"),
                                                                 filter.bigCode);
        statement.append(family.text, family.values);
    }
    if (filter.smallCode != noFilter)
        statement.append(QStringLiteral(" and b.item_cd = :filterSmall"),
                         {{QStringLiteral(":filterSmall"), filter.smallCode}});
    // enabled 0 keeps every row whose flag is not 1, so any other flag value counts as disabled.
    // Values other than 0 and 1 add no condition.
    if (filter.enabled == 0)
        statement.append(QStringLiteral(" and b.enable_flag <> 1"));
    else if (filter.enabled == 1)
        statement.append(QStringLiteral(" and b.enable_flag = 1"));
    // Ordering is appended after every filter, so it must stay last.
    statement.append(QStringLiteral(" order by b.item_cd"));
    return statement;
}
