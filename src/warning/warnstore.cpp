/*
 * Writes and reads warning rules in t_sys_warn. setWarn builds the insert, update and delete
 * statements from one rule. It hands them, with the operation and a callback that announces the
 * write, to NumberedRows::write. load reads one rule back with its category and unit names.
 * categoryHasRule serves the one-rule-per-category check, and listStatement gives the query behind
 * the rule list.
 */
#include "warning/warnstore.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/textrules.h"
#include "data/numberedrows.h"

#include <QSqlQuery>

WarnStore::WarnStore(AppContext &context) : m_context(context) {}

Result<bool> WarnStore::setWarn(StoreOperation operation, const WarnRule &rule,
                                const QString &accountCode, const QString &status,
                                int firstWarnFlag, QString *newNumber) const
{
    // This is a lambda because an insert's number is only known when NumberedRows supplies it,
    // while the update binds the rule's own number.
    const auto values = [&](const QString &number) {
        return QVariantMap{{QStringLiteral(":number"), number},
                           {QStringLiteral(":name"), TextRules::withoutSpaces(rule.name)},
                           {QStringLiteral(":created"), AppClock::todayText()},
                           {QStringLiteral(":category"), rule.categoryCode},
                           {QStringLiteral(":begin"), rule.begin.toString(Qt::ISODate)},
                           {QStringLiteral(":end"), rule.end.toString(Qt::ISODate)},
                           {QStringLiteral(":account"), accountCode},
                           {QStringLiteral(":unit"), rule.unitCode},
                           {QStringLiteral(":limit"), rule.limit},
                           {QStringLiteral(":way"), rule.wayFlag}};
    };
    NumberedRows::Writes writes;
    writes.sequence = QStringLiteral("YJ");
    // Only the insert binds status, remark and the first-warn flag, so an update leaves them as
    // they were. warned_flag starts at 0, so a warn-once rule warns the first time it goes over
    // its limit.
    writes.insert = [&](const QString &number) {
        QVariantMap bound = values(number);
        bound.insert(QStringLiteral(":status"), status);
        bound.insert(QStringLiteral(":remark"), rule.remark);
        bound.insert(QStringLiteral(":firstWarn"), firstWarnFlag);
        // warn_again_flag '1': a rule that warns every time is only evaluated while it is '1',
        // and nothing else ever sets it.
        return SqlStatement(
            QStringLiteral("insert into t_sys_warn(warn_no,warn_name,create_date,item_cd,"
                           "begin_date,end_date,account_cd,cyc_unit,amt,warn_way_flag,"
                           "status,remark,first_warn_flag,warn_again_flag,warned_flag)"
                           " values(:number,:name,:created,:category,:begin,:end,:account,"
                           ":unit,:limit,:way,:status,:remark,:firstWarn,'1',0)"),
            bound);
    };
    // The update and remove statements are built whatever the operation is, both bound to
    // rule.number.
    writes.update = SqlStatement(
        QStringLiteral("update t_sys_warn set warn_name = :name,create_date = :created,item_cd = :category,"
                       "begin_date = :begin,end_date = :end,account_cd = :account,cyc_unit = :unit,"
                       "amt = :limit,warn_way_flag = :way where warn_no = :number"),
        values(rule.number));
    writes.remove = SqlStatement(QStringLiteral("delete from t_sys_warn where warn_no = :number"),
                                 {{QStringLiteral(":number"), rule.number}});
    // The callback refers to this, so the store must outlive the call to NumberedRows::write.
    writes.announce = [this] { m_context.changes().warningRulesWritten(); };
    return NumberedRows::write(m_context, operation, writes, newNumber);
}

Result<WarnRule> WarnStore::load(const QString &number) const
{
    QSqlQuery query = m_context.data().newQuery();
    // b supplies the unit name and d the category name. The join on c and e only requires that the
    // status and the account exist.
    const SqlStatement statement(
        QStringLiteral("select a.warn_name,a.warn_no,a.item_cd,d.item_name,a.cyc_unit,"
                       "b.item_name,a.amt,a.create_date,a.begin_date,a.end_date,"
                       "a.warn_way_flag,a.remark"
                       "  from t_sys_warn a,t_sys_item b,t_sys_item c,t_sys_item d,t_sys_account e"
                       " where a.cyc_unit = b.item_cd and a.status = c.item_cd"
                       "   and a.item_cd = d.item_cd and a.account_cd = e.account_cd"
                       "   and a.warn_no = :number"),
        {{QStringLiteral(":number"), number}});
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    WarnRule rule;
    // When no row matches, a default rule with an empty number comes back, not a failure.
    if (!query.next())
        return rule;
    rule.name = query.value(0).toString();
    rule.number = query.value(1).toString();
    rule.categoryCode = query.value(2).toString();
    rule.categoryName = query.value(3).toString();
    rule.unitCode = query.value(4).toString();
    rule.unitName = query.value(5).toString();
    rule.limit = query.value(6).toDouble();
    // Columns 8 and 9 are begin_date and end_date, converted by NumberedRows::dateOf.
    rule.begin = NumberedRows::dateOf(query.value(8));
    rule.end = NumberedRows::dateOf(query.value(9));
    rule.wayFlag = query.value(10).toString();
    rule.remark = query.value(11).toString();
    return rule;
}

Result<bool> WarnStore::categoryHasRule(const QString &categoryCode) const
{
    return NumberedRows::categoryUsed(m_context, QStringLiteral("t_sys_warn"), categoryCode);
}

SqlStatement WarnStore::listStatement()
{
    return SqlStatement(QStringLiteral(
        "select a.warn_name,a.warn_no,d.item_name as item_name,b.item_name as cyc_unit,a.amt,"
        "c.item_name as status_name,e.account_name as account,a.create_date"
        "  from t_sys_warn a,t_sys_item b,t_sys_item c,t_sys_item d,t_sys_account e"
        " where a.cyc_unit = b.item_cd and a.status = c.item_cd"
        "   and a.item_cd = d.item_cd and a.account_cd = e.account_cd"));
}
