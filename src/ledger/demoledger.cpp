/*
 * Fills an empty ledger with sample entries covering a given number of years up to now.
 * DemoLedger::fill runs a Generator, which checks the year count, the open database and that
 * t_payout and t_income are empty, then picks the account. In one write transaction it adds a
 * default family when there is none, loads the members with roles, and pairs each habit of
 * habits() with a category of the ledger. It then walks every day, lets each planned habit write
 * its entries through one BulkEntryWriter, moves the sequences on with finish() and commits. The
 * random generator is seeded from the year count alone.
 */
#include "ledger/demoledger.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/diskspace.h"
#include "data/entrykind.h"
#include "ledger/bulkentrywriter.h"
#include "ledger/ledgertr.h"
#include "masterdata/familystore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cmath>
#include <tuple>

namespace {

// Who an entry is for.
enum class Who { Anyone, Adult, Child, Elder, EachMember, EachAdult };

// How often a habit happens. The fixed schedules read their day of the month from Habit::perDay.
enum class When {
    Daily,          // every day, perDay entries on average
    Workdays,       // Monday to Friday
    Weekends,       // Saturday and Sunday
    Monthly,        // once a month on `day`
    Quarterly,      // on `day` of March, June, September and December
    SchoolTerms,    // on `day` of March and September
    SpringFestival, // late January to mid February, perDay on average
};

// One recurring kind of spending or income: its category names, how often it happens, how much, at
// which hours and for whom.
struct Habit
{
    EntryKind kind;
    const char *big;
    const char *small; // nullptr: the big category itself
    When when;
    double perDay; // for the random schedules; the day of the month for the fixed ones
    // Amounts are drawn between low and high and then rounded to a multiple of step.
    double low, high, step;
    // The creation hour is drawn from hourFrom to hourTo, both included.
    int hourFrom, hourTo;
    Who who;
    QStringList remarks; // an empty text stands for "no remark"
    bool automatic = false; // booked by a scheduled task
    // Amounts shrink by this rate for each year before today; 0.0 keeps the amount fixed, as for
    // the loan instalment.
    double yearlyGrowth = 0.03;
};

QList<Habit> habits()
{
    const EntryKind out = EntryKind::Payout;
    const EntryKind in = EntryKind::Income;
    // Turns UTF-8 literals into a QStringList; each empty text is one more chance of "no remark",
    // so repeating it makes no remark likelier.
    const auto r = [](std::initializer_list<const char *> texts) {
        QStringList list;
        for (const char *text : texts)
            list << QString::fromUtf8(text);
        return list;
    };
    // Every fixed day of the month below is 28 or less, so every month has it. The two base-salary
    // lines are separate habits, and each one goes to an adult drawn at random.
    return {
        {out, "餐饮", "早餐", When::Daily, 0.95, 4, 22, 0.5, 6, 8, Who::EachMember,
         r({"", "", "包子豆浆", "煎饼果子", "牛肉面", "小区早餐店"})},
        {out, "餐饮", "午餐", When::Workdays, 0.85, 12, 45, 0.5, 11, 13, Who::EachAdult,
         r({"", "", "食堂", "外卖", "公司楼下快餐", "盖浇饭"})},
        {out, "餐饮", "午餐", When::Weekends, 0.85, 12, 60, 0.5, 11, 13, Who::EachMember,
         r({"", "外卖", "商场吃饭", "面馆"})},
        {out, "餐饮", "晚餐", When::Daily, 0.5, 25, 180, 1, 18, 20, Who::Anyone,
         r({"", "外卖", "家附近的川菜馆", "火锅", "'老地方' 烧烤"})},
        {out, "餐饮", "买菜", When::Daily, 0.9, 18, 160, 0.5, 8, 19, Who::Adult,
         r({"", "", "菜市场", "超市", "盒马", "肉和蔬菜"})},
        {out, "餐饮", "水果零食", When::Daily, 1.0, 6, 70, 0.5, 10, 21, Who::Anyone,
         r({"", "水果店", "奶茶", "零食", "西瓜"})},
        {out, "交通", "公交地铁", When::Workdays, 2.0, 2, 8, 1, 7, 19, Who::Adult,
         r({"", "", "地铁", "公交"})},
        {out, "交通", "打车", When::Daily, 0.2, 12, 70, 0.5, 8, 23, Who::Anyone,
         r({"", "滴滴", "下雨打车"})},
        {out, "交通", "加油", When::Daily, 0.13, 200, 420, 10, 8, 20, Who::Adult,
         r({"", "92号汽油", "中石化"})},
        {out, "交通", "停车过路", When::Daily, 0.15, 5, 45, 1, 9, 21, Who::Adult,
         r({"", "商场停车", "高速过路费"})},
        {out, "居住", "房租房贷", When::Monthly, 5, 5200, 5200, 1, 9, 10, Who::Adult,
         r({"房贷月供"}), true, 0.0},
        {out, "居住", "水电燃气", When::Monthly, 12, 160, 520, 0.1, 19, 21, Who::Adult,
         r({"水费电费燃气费", "电费", "燃气费"})},
        {out, "居住", "物业费", When::Monthly, 1, 320, 320, 1, 10, 11, Who::Adult,
         r({"物业费"}), false, 0.02},
        {out, "居住", "话费网费", When::Monthly, 18, 120, 260, 1, 20, 21, Who::Adult,
         r({"手机话费", "宽带和话费"})},
        {out, "购物", "服装鞋帽", When::Weekends, 0.15, 80, 900, 10, 14, 20, Who::Anyone,
         r({"", "换季衣服", "运动鞋", "童装"})},
        {out, "购物", "日用品", When::Daily, 0.35, 8, 160, 0.5, 10, 21, Who::Adult,
         r({"", "纸巾洗衣液", "超市日用品", "牙膏牙刷"})},
        {out, "购物", "家电数码", When::Daily, 0.012, 200, 6000, 10, 10, 21, Who::Adult,
         r({"", "手机", "电饭煲", "吸尘器", "耳机"})},
        {out, "医疗", "门诊", When::Daily, 0.03, 20, 600, 1, 8, 17, Who::Anyone,
         r({"", "感冒", "体检", "牙科"})},
        {out, "医疗", "药品", When::Daily, 0.06, 12, 220, 0.5, 9, 21, Who::Anyone,
         r({"", "药店", "感冒药"})},
        {out, "教育", "学费", When::SchoolTerms, 1, 3000, 8000, 100, 9, 11, Who::Child,
         r({"学费", "新学期学杂费"})},
        {out, "教育", "书籍", When::Daily, 0.05, 20, 180, 1, 10, 21, Who::Anyone,
         r({"", "绘本", "教辅资料"})},
        {out, "教育", "培训班", When::Monthly, 15, 600, 1500, 50, 15, 18, Who::Child,
         r({"英语班", "钢琴课", "游泳课"})},
        {out, "娱乐", "旅游", When::Daily, 0.006, 1500, 9000, 100, 9, 21, Who::Anyone,
         r({"国庆出游", "暑假旅行", "周边游"})},
        {out, "娱乐", "电影演出", When::Weekends, 0.3, 60, 320, 1, 14, 21, Who::Anyone,
         r({"", "电影票", "儿童剧"})},
        {out, "娱乐", "运动健身", When::Daily, 0.06, 30, 260, 1, 7, 21, Who::Adult,
         r({"", "羽毛球", "游泳", "健身卡"})},
        {out, "人情往来", "红包礼金", When::Daily, 0.02, 200, 2000, 100, 10, 21, Who::Adult,
         r({"婚礼份子钱", "满月礼", "生日礼物"})},
        {out, "人情往来", "红包礼金", When::SpringFestival, 0.2, 200, 1000, 100, 10, 21,
         Who::Adult, r({"过年红包", "压岁钱"})},
        {out, "人情往来", "请客吃饭", When::Daily, 0.03, 150, 900, 10, 18, 21, Who::Adult,
         r({"", "朋友聚餐", "同事聚会"})},
        {out, "人情往来", "孝敬长辈", When::Monthly, 1, 500, 2000, 100, 10, 12, Who::Elder,
         r({"生活费", "给老人的生活费"})},
        {out, "其他支出", nullptr, When::Daily, 0.04, 10, 300, 1, 9, 21, Who::Anyone,
         r({"", "快递费", "理发", "维修"})},

        {in, "工资", "基本工资", When::Monthly, 10, 13000, 16000, 100, 10, 11, Who::Adult,
         r({"工资"}), true, 0.05},
        {in, "工资", "基本工资", When::Monthly, 10, 8000, 11000, 100, 10, 11, Who::Adult,
         r({"工资"}), true, 0.05},
        {in, "工资", "奖金", When::Quarterly, 25, 2000, 12000, 100, 10, 12, Who::Adult,
         r({"季度奖", "绩效奖金"}), false, 0.05},
        {in, "工资", "加班费", When::Daily, 0.03, 200, 900, 10, 18, 21, Who::Adult,
         r({"", "周末加班"})},
        {in, "投资", "利息", When::Quarterly, 21, 50, 420, 0.01, 9, 10, Who::Adult,
         r({"银行存款利息"})},
        {in, "投资", "理财收益", When::Monthly, 28, 80, 900, 0.01, 9, 10, Who::Adult,
         r({"理财产品收益", "货币基金"})},
        {in, "投资", "股票基金", When::Daily, 0.02, 100, 3000, 1, 15, 16, Who::Adult,
         r({"", "基金赎回收益"})},
        {in, "兼职", "稿费", When::Daily, 0.01, 300, 2000, 10, 10, 21, Who::Adult,
         r({"", "杂志稿费"})},
        {in, "兼职", "兼职收入", When::Weekends, 0.04, 200, 1500, 10, 10, 21, Who::Adult,
         r({"", "周末兼职"})},
        {in, "其他收入", "红包收入", When::SpringFestival, 0.15, 200, 2000, 100, 10, 21,
         Who::Anyone, r({"过年红包", "压岁钱"})},
        {in, "其他收入", "报销", When::Daily, 0.02, 50, 1200, 1, 10, 18, Who::Adult,
         r({"", "差旅报销", "医保报销"})},
    };
}

// The role decides which Who values of a habit can fall on the member.
struct Member
{
    QString code;
    Who role;
};

// A leaf category and its top-level category; a top-level category without children carries its
// own code in both fields.
struct Category
{
    QString code;
    QString bigCode;
};

class Generator
{
public:
    // The writer is built here, so its larger connection cache holds for the whole fill; the seed
    // depends only on the year count, so the same count makes the same draws.
    Generator(AppContext &context, int years)
        : m_context(context), m_years(years), m_writer(context),
          m_random(quint32(20260617 + years))
    {
    }

    Result<> run();

private:
    static Failure failure(const QString &why, const QSqlQuery &query);
    static Failure failure(const QString &why, const Failure &cause);
    Result<> makeMembers();
    Result<> loadMembers();
    Result<> loadCategories();
    Result<> writeHabit(const Habit &habit, const Category &category, const QDate &day);
    Result<> writeEntry(const Habit &habit, const Category &category, const QDate &day,
                        const QString &member);
    double amountFor(const Habit &habit, const QDate &day);
    QString memberFor(Who who);
    int timesToday(const Habit &habit, const QDate &day);

    AppContext &m_context;
    int m_years;
    BulkEntryWriter m_writer;
    QRandomGenerator m_random;
    QString m_account;
    QString m_accountName;
    QDateTime m_now;
    QList<Member> m_members;
    QList<QPair<Habit, Category>> m_plan;
};

Failure Generator::failure(const QString &why, const QSqlQuery &query)
{
    // The database's own message follows the translated reason.
    return {why + QStringLiteral(": ") + query.lastError().text()};
}

Failure Generator::failure(const QString &why, const Failure &cause)
{
    return {why + QStringLiteral(": ") + cause.text};
}

Result<> Generator::loadMembers()
{
    QSqlQuery query(m_context.database().connection());
    if (!query.exec(QStringLiteral("select member_cd from t_sys_family where enable_flag = 1"
                                   " order by rowid")))
        return failure(LedgerTr::tr("家庭成员无法读取"), query);
    // Roles go by order: the first four enabled members, in rowid order, are two adults, a child
    // and an elder, and any further member matches only Who::Anyone.
    const Who roles[] = {Who::Adult, Who::Adult, Who::Child, Who::Elder};
    while (query.next()) {
        const int index = int(m_members.size());
        m_members.append({query.value(0).toString(), index < 4 ? roles[index] : Who::Anyone});
    }
    return {};
}

Result<> Generator::makeMembers()
{
    QSqlQuery any(m_context.database().connection());
    if (!any.exec(QStringLiteral("select count(1) from t_sys_family")) || !any.next())
        return failure(LedgerTr::tr("家庭成员无法读取"), any);
    // A family with any member at all, enabled or not, is left as it is.
    if (any.value(0).toInt() > 0)
        return {};
    struct NewMember
    {
        const char *name, *sex, *relation, *birthday;
    };
    // The default family follows the order that loadMembers turns into roles.
    const NewMember family[] = {{"爸爸", "XB_01", "户主", "1985-03-12"},
                                {"妈妈", "XB_02", "配偶", "1987-09-26"},
                                {"儿子", "XB_01", "子女", "2014-06-01"},
                                {"奶奶", "XB_02", "长辈", "1958-11-08"}};
    const FamilyStore members(m_context);
    for (const NewMember &member : family) {
        const Result<bool> written = members.setFamily(
            QStringLiteral("0"), QString(), QString::fromUtf8(member.name),
            QString::fromLatin1(member.sex), QString::fromUtf8(member.relation),
            QDate::fromString(QString::fromLatin1(member.birthday), Qt::ISODate), QString(), 1);
        if (!written)
            return failure(LedgerTr::tr("家庭成员无法写入"), written.failure());
    }
    return {};
}

Result<> Generator::loadCategories()
{
    QSqlQuery query(m_context.database().connection());
    if (!query.exec(QStringLiteral("select item_cd,item_name,parent_item_cd,item_type_cd"
                                   "  from t_sys_item where item_type_cd in ('ZC','SR')"
                                   "   and enable_flag = 1")))
        return failure(LedgerTr::tr("财务科目无法读取"), query);
    QHash<QString, QString> bigByName;   // type + name -> code
    QHash<QString, QString> smallByName; // type + big code + name -> code
    QHash<QString, int> childCount;
    QList<QPair<QString, Category>> all; // type -> leaf category
    // Rows are read once and walked twice, because finding the leaves needs every child counted
    // first.
    QList<std::tuple<QString, QString, QString, QString>> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString(),
                     query.value(2).toString(), query.value(3).toString()});
    for (const auto &[code, name, parent, type] : rows) {
        // Parent "0" marks a top-level category.
        if (parent == QLatin1String("0"))
            bigByName.insert(type + name, code);
        else
            ++childCount[parent];
    }
    for (const auto &[code, name, parent, type] : rows) {
        if (parent != QLatin1String("0"))
            smallByName.insert(type + parent + name, code);
        // A leaf is any child category, or a top-level one with no children; only leaves can get
        // an occasional habit below.
        if (parent != QLatin1String("0") || childCount.value(code) == 0)
            all.append({type, {code, parent == QLatin1String("0") ? code : parent}});
    }

    QSet<QString> used;
    for (const Habit &habit : habits()) {
        const QString type = EntryKinds::typeCode(habit.kind);
        const QString big = bigByName.value(type + QString::fromUtf8(habit.big));
        // Habits whose categories the ledger lacks, for example renamed or disabled ones, are
        // dropped from the plan.
        if (big.isEmpty())
            continue;
        const QString code = habit.small
                                 ? smallByName.value(type + big + QString::fromUtf8(habit.small))
                                 : big;
        if (code.isEmpty())
            continue;
        m_plan.append({habit, {code, big}});
        used.insert(code);
    }
    // A household that renamed or added categories still sees every one of them used now
    // and then.
    for (const auto &[type, category] : all) {
        if (used.contains(category.code))
            continue;
        const bool payout = type == QLatin1String("ZC");
        // The occasional habit runs daily, 0.05 times a day (one day in twenty) for an expense and
        // 0.01 for an income. It draws 10 to 300 or 10 to 1000 in whole units, for anyone, with no
        // remark; its big name stays empty because the category is given directly.
        Habit occasional{payout ? EntryKind::Payout : EntryKind::Income, "", nullptr,
                         When::Daily, payout ? 0.05 : 0.01, 10.0, payout ? 300.0 : 1000.0, 1.0, 9, 21,
                         Who::Anyone, {QString()}};
        m_plan.append({occasional, category});
    }
    if (m_plan.isEmpty())
        return Failure{LedgerTr::tr("账本中没有可用的财务科目")};
    return {};
}

QString Generator::memberFor(Who who)
{
    // Without members, entries get an empty member code.
    if (m_members.isEmpty())
        return {};
    QList<int> fitting;
    for (int i = 0; i < m_members.size(); ++i) {
        if (who == Who::Anyone || m_members[i].role == who)
            fitting << i;
    }
    // When no member has the role, for example no child, any member is drawn instead.
    if (fitting.isEmpty())
        return m_members[int(m_random.bounded(quint32(m_members.size())))].code;
    return m_members[fitting[int(m_random.bounded(quint32(fitting.size())))]].code;
}

double Generator::amountFor(const Habit &habit, const QDate &day)
{
    // Prices and pay were lower in earlier years.
    const double yearsAgo = day.daysTo(AppClock::today()) / 365.25;
    // Example: at 3% yearly growth, an entry two years back gets 1.03^-2, about 0.943 of today's
    // amount.
    const double factor = std::pow(1.0 + habit.yearlyGrowth, -yearsAgo);
    // Skewed towards the low end, as everyday spending is.
    const double u = m_random.generateDouble();
    // Example: breakfast (4 to 22, step 0.5) with u = 0.5 gives 4 + 18 × 0.25 = 8.5 today;
    // squaring u puts half the draws in the lowest quarter of the range.
    const double raw = (habit.low + (habit.high - habit.low) * u * u) * factor;
    const double rounded = std::round(raw / habit.step) * habit.step;
    // At least one step, so rounding never gives 0; the last rounding to cents drops floating
    // remainders of the step arithmetic.
    return std::round(qMax(habit.step, rounded) * 100.0) / 100.0;
}

int Generator::timesToday(const Habit &habit, const QDate &day)
{
    // dayOfWeek() 6 and 7 are Saturday and Sunday.
    const bool weekend = day.dayOfWeek() >= 6;
    const auto randomCount = [this](double perDay) {
        // The whole part of perDay always happens and its fraction is the chance of one more: 2.0
        // gives exactly 2, while 0.85 gives 1 on about 85% of days and 0 otherwise.
        int count = int(perDay);
        if (m_random.generateDouble() < perDay - count)
            ++count;
        return count;
    };
    switch (habit.when) {
    case When::Daily: return randomCount(habit.perDay);
    case When::Workdays: return weekend ? 0 : randomCount(habit.perDay);
    case When::Weekends: return weekend ? randomCount(habit.perDay) : 0;
    case When::Monthly: return day.day() == int(habit.perDay) ? 1 : 0;
    case When::Quarterly:
        // Months 3, 6, 9 and 12.
        return day.month() % 3 == 0 && day.day() == int(habit.perDay) ? 1 : 0;
    case When::SchoolTerms:
        return (day.month() == 3 || day.month() == 9) && day.day() == int(habit.perDay) ? 1 : 0;
    case When::SpringFestival: {
        const bool season = (day.month() == 1 && day.day() >= 20)
                            || (day.month() == 2 && day.day() <= 15);
        return season ? randomCount(habit.perDay) : 0;
    }
    }
    return 0;
}

Result<> Generator::writeEntry(const Habit &habit, const Category &category, const QDate &day,
                               const QString &member)
{
    // Example: hours 11 to 13 give 11, 12 or 13; qMax keeps the bound above zero when hourTo is
    // below hourFrom.
    const int hour = habit.hourFrom
                     + int(m_random.bounded(quint32(qMax(1, habit.hourTo - habit.hourFrom + 1))));
    QDateTime created(day, QTime(qMin(hour, 23), int(m_random.bounded(60u)),
                                 int(m_random.bounded(60u))));
    // Some entries are typed the next morning.
    if (!habit.automatic && m_random.generateDouble() < 0.08)
        created = QDateTime(day.addDays(1), QTime(8, int(m_random.bounded(60u))));
    // This drops entries later today than now, and also next-morning entries of yesterday whose
    // morning has not come yet.
    if (created > m_now)
        return {}; // not happened yet today

    const QString remark = habit.remarks.isEmpty()
                               ? QString()
                               : habit.remarks[int(m_random.bounded(quint32(habit.remarks.size())))];
    // Automatic habits are written with the flag "1", the rest with "0".
    const Result<QString> written =
        m_writer.add({habit.kind, day, created, m_account, category.code, amountFor(habit, day),
                      member, remark,
                      habit.automatic ? QStringLiteral("1") : QStringLiteral("0")});
    if (!written)
        return failure(LedgerTr::tr("帐务数据无法写入"), written.failure());

    // Recent entries leave usage hits, so the pick lists rank as after months of use.
    if (!habit.automatic && day.daysTo(m_now.date()) <= 90) {
        // Hits are logged only for hand-made entries of the last 90 days, under the account's name
        // and at the entry's creation time.
        const QString module = EntryKinds::entryDialogCode(habit.kind);
        // One hit each for the member, the category and its top-level category.
        for (const QString &code : {member, category.code, category.bigCode}) {
            if (const Result<> hit = m_writer.addHit(module, code, m_accountName, created); !hit)
                return failure(LedgerTr::tr("使用记录无法写入"), hit.failure());
        }
    }
    return {};
}

Result<> Generator::writeHabit(const Habit &habit, const Category &category, const QDate &day)
{
    if (habit.who == Who::EachMember || habit.who == Who::EachAdult) {
        // Each member draws their own count. An elder is skipped on about 70% of days, and that
        // draw comes before the EachAdult role test.
        for (const Member &member : m_members) {
            const bool elder = member.role == Who::Elder;
            // Grandparents seldom eat out.
            if (elder && m_random.generateDouble() < 0.7)
                continue;
            if (habit.who == Who::EachAdult && member.role != Who::Adult)
                continue;
            for (int n = timesToday(habit, day); n > 0; --n) {
                if (const Result<> written = writeEntry(habit, category, day, member.code); !written)
                    return written;
            }
        }
        // With no members at all, the per-member habits fall through to a single count below, with
        // an empty member code.
        if (!m_members.isEmpty())
            return {};
    }
    for (int n = timesToday(habit, day); n > 0; --n) {
        if (const Result<> written = writeEntry(habit, category, day, memberFor(habit.who));
            !written)
            return written;
    }
    return {};
}

Result<> Generator::run()
{
    if (m_years < 1 || m_years > DemoLedger::maxYears)
        return Failure{LedgerTr::tr("示例账本的年数必须在1到%1之间").arg(DemoLedger::maxYears)};
    if (!m_context.database().isOpen())
        return Failure{LedgerTr::tr("账本数据库没有打开")};

    // Filling is allowed only when neither table holds a single row, so sample entries never mix
    // with real ones.
    QSqlQuery count(m_context.database().connection());
    if (!count.exec(QStringLiteral("select (select count(1) from t_payout),"
                                   "       (select count(1) from t_income)"))
        || !count.next())
        return failure(LedgerTr::tr("帐务数据无法读取"), count);
    const int payouts = count.value(0).toInt();
    const int incomes = count.value(1).toInt();
    // Releases the statement before the write transaction begins.
    count.finish();
    if (payouts + incomes > 0)
        return Failure{LedgerTr::tr("账本中已有帐务数据（支出%1条，收入%2条），示例数据只能填入空账本")
                           .arg(payouts)
                           .arg(incomes)};

    // The logged-in account is used, or else the first account by code.
    m_account = m_context.session().accountCode;
    m_accountName = m_context.session().accountName;
    if (m_account.isEmpty()) {
        QSqlQuery first(m_context.database().connection());
        if (!first.exec(QStringLiteral("select account_cd,account_name from t_sys_account"
                                       " order by account_cd"))
            || !first.next())
            return failure(LedgerTr::tr("账本中没有帐号"), first);
        m_account = first.value(0).toString();
        m_accountName = first.value(1).toString();
    }
    // Read once, so every day's cut-off against now uses the same moment.
    m_now = AppClock::now();

    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return Failure{LedgerTr::tr("账本正被其他程序使用")};
    // Order matters: makeMembers adds the default family before loadMembers reads it, and
    // loadCategories then builds the plan.
    for (const auto step : {&Generator::makeMembers, &Generator::loadMembers,
                            &Generator::loadCategories}) {
        if (const Result<> done = (this->*step)(); !done)
            return done;
    }

    const QDate today = m_now.date();
    // Example: with one year the walk starts the day after the same date a year ago and ends
    // today, which is 365 or 366 days; days are the outer loop, so entry numbers rise with the
    // dates.
    for (QDate day = today.addYears(-m_years).addDays(1); day <= today; day = day.addDays(1)) {
        for (const auto &[habit, category] : std::as_const(m_plan)) {
            if (const Result<> written = writeHabit(habit, category, day); !written)
                return written;
        }
    }
    // finish() moves the sequences past the numbers used and announces the entries, inside the
    // same transaction as the entries.
    if (const Result<> finished = m_writer.finish(); !finished)
        return failure(LedgerTr::tr("编号无法保存"), finished.failure());
    // A failed commit names a full disk when that is the cause, and otherwise gives the general
    // save failure.
    if (!transaction.commit())
        return DiskSpace::failureOf(transaction.lastError(),
                                    QFileInfo(m_context.database().fileName()).absolutePath(),
                                    Failure{LedgerTr::tr("示例数据无法保存")});
    return {};
}

} // namespace

Result<> DemoLedger::fill(AppContext &context, int years)
{
    // Each fill uses its own Generator, so no state carries over from one fill to the next.
    return Generator(context, years).run();
}
