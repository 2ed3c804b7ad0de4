/*
 * Keeps the festival and mark lists the calendar shows and answers what a given day carries.
 * FestivalLines holds ordered "key=text" lines, each with a colour, and a hash from each key to
 * the first line that has it. TFestivalList keeps three festival lists and three mark lists, one
 * of each per kind, and fills the festival lists from the built-in rows. It looks a day up by its
 * Gregorian key "MMDD", its lunar key "MMDD" (day 00 for the eve before a lunar month) and its two
 * weekday keys.
 */
#include "calendar/festivallist.h"

#include "calendar/lunarmath.h"

namespace {

constexpr int kRed = 0xFF0000;
constexpr int kPurple = 0x800080;
constexpr int kNavy = 0x000080;

// Source rows: the key, a marker ("*" public holiday, blank otherwise) and the name. A key
// that comes again replaces the earlier row.
const char *const kSolarRows[] = {
    "0101*新年元旦", "0202 世界湿地日", "0207 国际声援南非日", "0210 国际气象节",
    "0212 国际足球比赛日", "0214 西方情人节", "0301 国际海豹日", "0303 全国爱耳日",
    "0308 国际妇女节", "0312 植树节 孙中山逝世纪念日 复活节", "0314 国际警察日",
    "0315 国际消费者权益日", "0317 中国国医节 国际航海日",
    "0321 世界森林日 消除种族歧视国际日", "0321 世界儿歌日", "0322 世界水日",
    "0323 世界气象日", "0324 世界防治结核病日", "0325 全国中小学生安全教育日",
    "0330 巴勒斯坦国土日", "0401 愚人节 全国爱国卫生运动月(四月) 税收宣传月(四月)",
    "0407 世界卫生日", "0422 世界地球日", "0423 世界图书和版权日", "0424 亚非新闻工作者日",
    "0501*国际劳动节", "0504 中国五四青年节", "0505 碘缺乏病防治日", "0508 世界红十字日",
    "0512 国际护士节", "0515 国际家庭日", "0517 世界电信日", "0518 国际博物馆日",
    "0520 全国学生营养日", "0523 国际牛奶日", "0531 世界无烟日", "0601*国际儿童节",
    "0605 世界环境日", "0606 全国爱眼日", "0617 防治荒漠化和干旱日", "0623 国际奥林匹克日",
    "0625 全国土地日", "0626 国际反毒品日", "0701 香港回归纪念 中国共产党建党日 世界建筑日",
    "0702 国际体育记者日", "0707 七七事变 中国人民抗日战争纪念日", "0711 世界人口日",
    "0730 非洲妇女日", "0801 中国建军节", "0808 中国男子节(爸爸节)",
    "0815 日本正式宣布无条件投降日", "0903 抗日战争胜利纪念日",
    "0908 国际扫盲日 国际新闻工作者日", "0909 毛泽东逝世纪念日", "0910*教师节",
    "0914 世界清洁地球日", "0916 国际臭氧层保护日", "0917 甲午海战(1894年)",
    "0918 国耻日 九·一八事变纪念日", "0920 国际爱牙日", "0927 世界旅游日", "0928 孔子诞辰",
    "1001*国庆节 世界音乐日 国际老人节", "1001*国际音乐日", "1002 国际和平与民主自由斗争日",
    "1004 世界动物日", "1008 全国高血压日", "1008 世界视觉日", "1009 世界邮政日 万国邮联日",
    "1010 辛亥革命纪念日 世界精神卫生日", "1013 世界保健日 国际教师节", "1014 世界标准日",
    "1015 国际盲人节(白手杖节)", "1016 世界粮食日", "1017 世界消除贫困日",
    "1022 世界传统医药日", "1024 联合国日 世界发展信息日", "1031 世界勤俭日 万圣节",
    "1107 十月社会主义革命纪念日", "1108 中国记者日", "1109 全国消防安全宣传教育日",
    "1110 世界青年节", "1111 国际科学与和平周(本日所属的一周) 光棍节", "1112 孙中山诞辰纪念日",
    "1114 世界糖尿病日", "1117 国际大学生节 世界学生节", "1121 世界问候日 世界电视日",
    "1129 国际声援巴勒斯坦人民国际日", "1201 世界艾滋病日", "1203 世界残疾人日",
    "1205 国际经济和社会发展志愿人员日", "1208 国际儿童电视日", "1209 世界足球日",
    "1210 世界人权日", "1212 西安事变纪念日", "1213 南京大屠杀(1937年)纪念日！紧记血泪史！",
    "1220 澳门回归纪念日", "1221 国际篮球日", "1224 平安夜", "1225*圣诞节",
    "1226 毛泽东诞辰纪念日", "1229 国际生物多样性日",
};

const char *const kLunarRows[] = {
    "0100*除夕", "0101*春节", "0115*元宵节 中国情人节", "0202 龙抬头节",
    "0323 妈祖生辰 (天上圣母诞辰)", "0505*端午节", "0707 七夕中国情人节", "0715 中元节",
    "0815*中秋节", "0909*重阳节", "1208 腊八节", "1223 灶君(祭灶)节", "1224 小年",
};

const char *const kWeekRows[] = {
    "0110 黑人日", "0150 世界麻风日", "0520 国际母亲节", "0530 全国助残日", "0630 父亲节",
    "0911 劳动节", "0932 国际和平日", "0940 国际聋人节 世界儿童日", "0950 世界海事日",
    "1011 国际住房日", "1013 国际减轻自然灾害日(减灾日)", "1144 感恩节",
};

template <size_t N>
void load(TFestivalList &list, int kind, int colour, const char *const (&rows)[N])
{
    for (const char *row : rows) {
        const QString text = QString::fromUtf8(row);
        list.AddFestival(kind, text.left(4), colour, text.mid(5));
    }
}

QString twoDigits(int value)
{
    // Pads with zeros to two digits, so 3 gives "03".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString valueOf(const QString &line)
{
    // Returns the text after the first "="; a bare key line gives an empty string.
    const int equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1);
}

void appendWord(QString &text, const QString &word)
{
    if (word.isEmpty())
        return;
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += word;
}

} // namespace

FestivalLines FestivalLines::fromText(const QStringList &lines)
{
    FestivalLines result;
    for (const QString &line : lines)
        result.m_lines.append({line, 0});
    result.reindex();
    return result;
}

QString FestivalLines::keyOf(const QString &line)
{
    const int equals = line.indexOf(QLatin1Char('='));
    // A line without "=" is all key.
    return equals < 0 ? line : line.left(equals);
}

void FestivalLines::reindex()
{
    m_index.clear();
    // Walking backwards and overwriting leaves the lowest position for each key, so a key repeated
    // in text from fromText resolves to its first line.
    for (int i = m_lines.size() - 1; i >= 0; --i)
        m_index.insert(keyOf(m_lines[i].text), i);
}

void FestivalLines::put(const QString &key, const QString &text, int colour)
{
    // Only the first line with the key is removed, and the positions after it shift down, so the
    // whole index is rebuilt. For example, "0321" loaded twice leaves just the later row, now the
    // last line.
    const int old = m_index.value(key, -1);
    if (old >= 0)
        m_lines.removeAt(old);
    m_lines.append({text, colour});
    reindex();
}

const FestivalLines::Line *FestivalLines::find(const QString &key) const
{
    const int at = m_index.value(key, -1);
    // The returned pointer points into m_lines and stays valid only until the lines change.
    return at < 0 ? nullptr : &m_lines[at];
}

QStringList FestivalLines::texts() const
{
    QStringList result;
    result.reserve(m_lines.size());
    for (const Line &line : m_lines)
        result.append(line.text);
    return result;
}

TFestivalList::TFestivalList()
{
    // Every built-in row goes in through AddFestival, while the mark lists start empty.
    load(*this, Solar, kRed, kSolarRows);
    load(*this, LunarKind, kPurple, kLunarRows);
    load(*this, Week, kNavy, kWeekRows);
}

bool TFestivalList::AddFestival(int kind, const QString &key, int colour, const QString &name)
{
    // Kinds are the enum values 0 Solar, 1 LunarKind and 2 Week. The name is trimmed both for this
    // check and for the stored line "key=name".
    if (kind < Solar || kind > Week || key.isEmpty() || name.trimmed().isEmpty())
        return false;
    m_festivals[kind].put(key, key + QLatin1Char('=') + name.trimmed(), colour);
    return true;
}

void TFestivalList::setFestivals(Kind kind, const FestivalLines &lines)
{
    // The list replaces the old one whole, with its lines and index as given, repeated keys
    // included.
    m_festivals[kind] = lines;
}

void TFestivalList::setMarks(Kind kind, const FestivalLines &lines)
{
    m_marks[kind] = lines;
}

QString TFestivalList::solarKey(const QDate &date)
{
    // For example, 5 March gives "0305".
    return twoDigits(date.month()) + twoDigits(date.day());
}

QString TFestivalList::lunarKey(int month, int day)
{
    return twoDigits(month) + twoDigits(day);
}

QStringList TFestivalList::weekKeys(const QDate &date)
{
    const QString month = twoDigits(date.month());
    // dayOfWeek() gives 7 for Sunday, so % 7 numbers the days from Sunday 0 to Saturday 6.
    const QString weekday = QString::number(date.dayOfWeek() % 7); // Sunday 0
    // Example: a Thursday on the 28th of a 30-day November gives fromStart 27/7+1 = 4 and fromEnd
    // 2/7+1 = 1, so the keys are "1144" (fourth Thursday) and "1154" (last Thursday). fromEnd is
    // at most 5, so n+4 stays a single digit.
    const int fromStart = (date.day() - 1) / 7 + 1;
    const int fromEnd = (date.daysInMonth() - date.day()) / 7 + 1;
    return {month + QString::number(fromStart) + weekday,
            month + QString::number(fromEnd + 4) + weekday};
}

QString TFestivalList::lookup(const FestivalLines &lines, const QString &key, int *colour) const
{
    const FestivalLines::Line *line = lines.find(key);
    if (!line)
        return {};
    // A colour is set only while none has been found, so the first hit of a day decides it.
    if (colour && *colour == NoColour)
        *colour = line->colour;
    return valueOf(line->text);
}

const FestivalLines::Line *TFestivalList::weekLine(const FestivalLines &lines,
                                                   const QDate &date) const
{
    const QStringList keys = weekKeys(date);
    // A from-the-end rule wins over a from-the-start rule for the same day, and only one weekday
    // line is ever used.
    const FestivalLines::Line *fromEnd = lines.find(keys.at(1));
    return fromEnd ? fromEnd : lines.find(keys.at(0));
}

QString TFestivalList::FestivalText(const QDate &date, int *colour) const
{
    int found = NoColour;
    QString text;
    const TLunarDate lunar = Lunar::SolarToLunar(date);
    // A change of month or of leap flag between today and tomorrow marks today as the month's last
    // day. The next month's day-0 key, "0100" before lunar month 1, then names the eve.
    const TLunarDate next = Lunar::SolarToLunar(date.addDays(1));
    // The last day of a lunar month; also the eve of lunar new year 1900, the day before the
    // table's first day.
    if (next.isValid() && (next.Month != lunar.Month || next.IsLeap != lunar.IsLeap))
        appendWord(text, lookup(LunarFestivals(), lunarKey(next.Month, 0), &found));
    // Outside the lunar range, only the eve check above, the Gregorian list and the weekday list
    // can match.
    if (lunar.isValid())
        appendWord(text, lookup(LunarFestivals(), lunarKey(lunar.Month, lunar.Day), &found));
    appendWord(text, lookup(SolarFestivals(), solarKey(date), &found));
    // A weekday hit sets the colour only when nothing earlier did, as lookup does.
    if (const FestivalLines::Line *line = weekLine(WeekFestivals(), date)) {
        if (found == NoColour)
            found = line->colour;
        appendWord(text, valueOf(line->text));
    }
    if (colour)
        *colour = found;
    return text.trimmed();
}

int TFestivalList::FestivalMark(const QDate &date) const
{
    // Marks have no eve lookup, and the first list that holds the day decides the colour.
    const TLunarDate lunar = Lunar::SolarToLunar(date);
    if (lunar.isValid()) {
        if (const FestivalLines::Line *line = LunarMarks().find(lunarKey(lunar.Month, lunar.Day)))
            return line->colour;
    }
    if (const FestivalLines::Line *line = SolarMarks().find(solarKey(date)))
        return line->colour;
    if (const FestivalLines::Line *line = weekLine(WeekMarks(), date))
        return line->colour;
    return NoColour;
}
