/*
 * Builds the fixed copy plan for each data set and turns old values into the values the new
 * columns store. makePlans lists one DataSetPlan per set, and of() builds that list once and
 * indexes it by the DataSet value. converted() checks and reshapes one old value according to its
 * column's Value kind. It relies on momentOf to read the many date forms that old files hold, and
 * on isEmpty to decide when a value counts as missing; a nullopt result means the old value does
 * not fit.
 */
#include "upgrader/datasetplan.h"

#include "data/amounts.h"

#include <QDateTime>

namespace {

using Value = DataSetPlan::Value;

// Both entry tables share one layout, whose names start with the kind's prefix except for
// create_date and isauto. Migration::writeSet reads an entry's values by position (0 day, 1
// creation time, 2 account, 3 item, 4 amount, 5 obj, 6 remark, 7 isauto), so this order has to
// stay.
QList<DataSetPlan::Column> entryColumns(EntryKind kind)
{
    const QString p = EntryKinds::prefix(kind);
    return {{p + QStringLiteral("_date"), p + QStringLiteral("_date"), Value::Date},
            {QStringLiteral("create_date"), QStringLiteral("create_date"), Value::DateTime},
            {p + QStringLiteral("_account_cd"), p + QStringLiteral("_account_cd"), Value::Text},
            {p + QStringLiteral("_item_cd"), p + QStringLiteral("_item_cd"), Value::Text},
            {p + QStringLiteral("_amt"), p + QStringLiteral("_amt"), Value::EntryAmount},
            {p + QStringLiteral("_obj_cd"), p + QStringLiteral("_obj_cd"), Value::Text},
            {p + QStringLiteral("_remark"), p + QStringLiteral("_remark"), Value::Text},
            {QStringLiteral("isauto"), QStringLiteral("isauto"), Value::Text}};
}

// Each Latin-1 name becomes both the old and the new name, for tables whose columns keep their
// names.
QList<DataSetPlan::Column> sameNames(const QList<QPair<const char *, Value>> &columns)
{
    QList<DataSetPlan::Column> result;
    for (const auto &[name, value] : columns)
        result.append({QString::fromLatin1(name), QString::fromLatin1(name), value});
    return result;
}

// Fields go in the struct's declared order: set, old and new table, delete statement, key column
// and sequence, entry kind, entry type column, columns, fixed values and task type column. Income
// and payout leave the key empty because the bulk entry writer numbers them. The item plan keeps
// old codes and deletes only ZC and SR categories, so the new file's other item types survive.
QList<DataSetPlan> makePlans()
{
    DataSetPlan income{DataSet::Income, QStringLiteral("t_income"), QStringLiteral("t_income"),
                       QStringLiteral("delete from t_income"), {}, {}, EntryKind::Income, {},
                       entryColumns(EntryKind::Income), {}, {}};
    DataSetPlan payout{DataSet::Payout, QStringLiteral("t_payout"), QStringLiteral("t_payout"),
                       QStringLiteral("delete from t_payout"), {}, {}, EntryKind::Payout, {},
                       entryColumns(EntryKind::Payout), {}, {}};
    DataSetPlan item{DataSet::Item, QStringLiteral("t_sys_item"), QStringLiteral("t_sys_item"),
                     QStringLiteral("delete from t_sys_item where item_type_cd in ('ZC','SR')"),
                     {}, {}, std::nullopt, QStringLiteral("item_type_cd"),
                     sameNames({{"item_cd", Value::Text},
                                {"item_name", Value::Text},
                                {"parent_item_cd", Value::Text},
                                {"item_remark", Value::Text},
                                {"item_type_cd", Value::Text},
                                {"max_value", Value::Number},
                                {"sort_height", Value::Number},
                                {"create_date", Value::DateTime},
                                {"warned_flag", Value::Text}}),
                     {{QStringLiteral("enable_flag"), 1}},
                     {}};
    DataSetPlan family{DataSet::Family, QStringLiteral("t_sys_family"),
                       QStringLiteral("t_sys_family"), QStringLiteral("delete from t_sys_family"),
                       {}, {}, std::nullopt, {},
                       sameNames({{"member_cd", Value::Text},
                                  {"member_name", Value::Text},
                                  {"create_date", Value::DateTime},
                                  {"member_relation_cd", Value::Text},
                                  {"sex_cd", Value::Text},
                                  {"birthday", Value::Date}}),
                       {{QStringLiteral("enable_flag"), 1}, {QStringLiteral("remark"), QStringLiteral("")}},
                       {}};
    // Every task but the new file's backup task, whatever its category type says: a task
    // that has never run has none yet.
    DataSetPlan autoer{DataSet::Autoer, QStringLiteral("t_sys_autoer"),
                       QStringLiteral("t_sys_autoer"),
                       QStringLiteral("delete from t_sys_autoer where coalesce(autoer_type_cd, '') <> 'JH_02'"),
                       QStringLiteral("autoer_no"), QStringLiteral("JH"), std::nullopt, {},
                       sameNames({{"item_cd", Value::Text},
                                  {"account_cd", Value::Text},
                                  {"autoer_name", Value::Text},
                                  {"item_type_cd", Value::Text},
                                  {"create_date", Value::DateTime},
                                  {"begin_date", Value::Date},
                                  {"end_date", Value::Date},
                                  {"lately_date", Value::Date},
                                  {"lately_status", Value::Text},
                                  {"amt", Value::EntryAmount},
                                  {"obj_cd", Value::MemberCode},
                                  {"remark", Value::Text},
                                  {"cyc_days", Value::Text},
                                  {"cyc_unit", Value::Text},
                                  {"run_days", Value::Text},
                                  {"pause_days", Value::Text},
                                  {"autoer_status", Value::Text}}),
                       {{QStringLiteral("autoer_type_cd"), DataSetPlan::entryTaskType()}},
                       QStringLiteral("autoer_type_cd")};
    // A warning's amt is a plain Number and is kept whatever its size, unlike a task's amt, which
    // must pass Amounts::isEntryAmount.
    DataSetPlan warn{DataSet::Warn, QStringLiteral("t_sys_warn"), QStringLiteral("t_sys_warn"),
                     QStringLiteral("delete from t_sys_warn"), QStringLiteral("warn_no"),
                     QStringLiteral("YJ"), std::nullopt, {},
                     sameNames({{"warn_name", Value::Text},
                                {"create_date", Value::DateTime},
                                {"item_cd", Value::Text},
                                {"begin_date", Value::Date},
                                {"end_date", Value::Date},
                                {"account_cd", Value::Text},
                                {"cyc_unit", Value::Text},
                                {"amt", Value::Number},
                                {"warn_again_flag", Value::Text},
                                {"status", Value::Text},
                                {"remark", Value::Text},
                                {"first_warn_flag", Value::Text},
                                {"warn_way_flag", Value::Text},
                                {"warned_flag", Value::Text}}),
                     {},
                     {}};
    // of() indexes this list by int(set), so the order here must follow the DataSet values:
    // Income, Payout, Item, Family, Autoer, Warn.
    return {income, payout, item, family, autoer, warn};
}

// Old SQLite ledgers hold dates as text; Access files give date values.
QDateTime momentOf(const QVariant &old)
{
    // A QDateTime is returned as it is and a QDate becomes the start of that day, so only text
    // reaches the parsing below.
    if (old.metaType().id() == QMetaType::QDateTime)
        return old.toDateTime();
    if (old.metaType().id() == QMetaType::QDate)
        return old.toDate().startOfDay();
    const QString text = old.toString().trimmed();
    // Ledgers of this program write ISO text: read it without a format parser, which would
    // cost more than the rest of a row's copy.
    if (text.size() >= 10 && text.at(4) == QLatin1Char('-')) {
        // A 10-character text is a bare day, and a 19-character text is a day plus a time read
        // from index 11. The character at index 10 is never checked, so either a space or a 'T'
        // passes there; any other length falls to the formats below.
        const QDate day = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
        if (day.isValid() && text.size() == 10)
            return day.startOfDay();
        if (day.isValid() && text.size() == 19) {
            const QTime time = QTime::fromString(QStringView(text).mid(11), Qt::ISODate);
            if (time.isValid())
                return QDateTime(day, time);
        }
    }
    // The formats are tried in turn and the first valid one wins. The .zzz form catches
    // milliseconds, which the fast path refuses by length, and the slash forms accept one-digit
    // months, days and hours.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                  QStringLiteral("yyyy/M/d H:mm:ss"), QStringLiteral("yyyy/M/d")}) {
        const QDateTime moment = QDateTime::fromString(text, format);
        if (moment.isValid())
            return moment;
    }
    return {};
}

bool isEmpty(const QVariant &old)
{
    // Only a null value or a string of blanks counts as empty; a zero number still goes on to
    // conversion.
    return old.isNull() || (old.metaType().id() == QMetaType::QString && old.toString().trimmed().isEmpty());
}

} // namespace

// For the item plan, item_type_cd is already one of the columns, so the case-insensitive check
// keeps it from being read twice.
QStringList DataSetPlan::oldColumnNames() const
{
    QStringList names;
    for (const Column &column : columns)
        names << column.oldName;
    if (!entryTypeColumn.isEmpty() && !names.contains(entryTypeColumn, Qt::CaseInsensitive))
        names << entryTypeColumn;
    return names;
}

// The name must match exactly, case included, and the first match wins.
int DataSetPlan::columnIndex(const QString &newName) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).newName == newName)
            return i;
    }
    return -1;
}

const DataSetPlan &DataSetPlan::of(DataSet set)
{
    // The list is built on the first call and shared afterwards, so the returned reference stays
    // valid for the program's life.
    static const QList<DataSetPlan> plans = makePlans();
    return plans.at(int(set));
}

std::optional<QVariant> DataSetPlan::converted(Value kind, const QVariant &old)
{
    switch (kind) {
    case Value::Text:
    case Value::MemberCode:
        // Null stays a typed null string and anything else becomes its text; member names must
        // therefore already be turned into codes by the caller.
        return old.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(old.toString());
    case Value::Number: {
        // A missing number becomes a typed null double, while text that is not a number makes the
        // value not fit.
        if (isEmpty(old))
            return QVariant(QMetaType(QMetaType::Double));
        bool ok = false;
        const double number = old.toDouble(&ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    case Value::EntryAmount: {
        bool ok = false;
        const double amount = old.toDouble(&ok);
        return ok && Amounts::isEntryAmount(amount) ? std::optional<QVariant>(amount) : std::nullopt;
    }
    case Value::Date:
    case Value::DateTime: {
        // A missing date is stored as a null string, but a present date that cannot be read does
        // not fit. A midnight Access date becomes a bare day for Date columns and the day plus
        // 00:00:00 for DateTime columns.
        if (isEmpty(old))
            return QVariant(QMetaType(QMetaType::QString));
        const QDateTime moment = momentOf(old);
        if (!moment.isValid())
            return std::nullopt;
        return kind == Value::Date ? moment.date().toString(Qt::ISODate)
                                   : moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    }
    return std::nullopt;
}
