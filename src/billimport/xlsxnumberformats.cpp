#include "billimport/xlsxnumberformats.h"

#include "billimport/xlsxcontainer.h"
#include "billimport/xlsxxml.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

#include <utility>

using XlsxXml::attribute;
using XlsxXml::isStartOf;

namespace {

// As Excel's General format shows a number: fifteen significant digits are all Excel keeps,
// and more would show the noise of binary fractions (0.1 + 0.2).
QString numberText(double value)
{
    return QString::number(value == 0 ? 0.0 : value, 'g', 15);
}

} // namespace

// 27-36 and 50-58 are the dates and times of Chinese, Japanese and Korean Excel, which
// uses them without declaring their codes.
XlsxNumberFormats::Kind XlsxNumberFormats::builtInKind(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58))
        return {true, false};
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47))
        return {false, true};
    if (id == 22)
        return {true, true};
    return {};
}

// Whether a format code shows a date, a time of day, or both. Quoted text, escaped
// characters and bracketed colours, conditions and locales are no part of it; "m" is minutes
// beside hours or seconds and months elsewhere.
XlsxNumberFormats::Kind XlsxNumberFormats::kindOfCode(const QString &code)
{
    bool date = false;
    bool month = false;
    bool time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code.at(i).toLower().unicode();
        if (c == u'"') {
            const qsizetype closing = code.indexOf(QLatin1Char('"'), i + 1);
            i = closing < 0 ? code.size() : closing;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown as it is, or pads
        } else if (c == u'[') {
            const qsizetype closing = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = code.mid(i + 1, closing < 0 ? -1 : closing - i - 1).toLower();
            // "[h]", "[mm]", "[ss]" are elapsed time; anything else in brackets is no date.
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"));
            time = time || elapsed.match(inside).hasMatch();
            i = closing < 0 ? code.size() : closing;
        } else if (c == u'y' || c == u'd') {
            date = true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    return {date || (month && !time), time};
}

Result<XlsxNumberFormats> XlsxNumberFormats::read(XlsxContainer &container, const QString &part,
                                                  bool dates1904)
{
    XlsxNumberFormats formats;
    formats.m_dates1904 = dates1904;
    if (!container.contains(part))
        return formats;
    const Result<QByteArray> bytes = container.read(part, container.limits().describingPart);
    if (!bytes)
        return bytes.failure();
    QHash<int, QString> codes;
    QList<int> formatOfStyle;
    bool inCellStyles = false; // the other lists of xf elements are not what cells refer to
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStartOf(xml, u"numFmt"))
            codes.insert(attribute(xml, u"numFmtId").toInt(), attribute(xml, u"formatCode"));
        else if (isStartOf(xml, u"cellXfs"))
            inCellStyles = true;
        else if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellStyles = false;
        else if (inCellStyles && isStartOf(xml, u"xf"))
            formatOfStyle << attribute(xml, u"numFmtId").toInt();
    }
    if (xml.hasError())
        return XlsxXml::unreadable(part, xml);
    for (const int format : std::as_const(formatOfStyle)) {
        const auto code = codes.constFind(format);
        formats.m_kinds << (code != codes.cend() ? kindOfCode(*code) : builtInKind(format));
    }
    return formats;
}

QString XlsxNumberFormats::text(double value, int style) const
{
    const Kind kind = style >= 0 && style < m_kinds.size() ? m_kinds.at(style) : Kind();
    return kind.isPlain() ? numberText(value) : dateText(value, kind);
}

QString XlsxNumberFormats::dateText(double serial, Kind kind) const
{
    constexpr qint64 secondsPerDay = 86400;
    // Serial of 9999-12-31 + 1: Excel shows no date past it, nor before its first day.
    constexpr double endOfDates = 2958466;
    if (!(serial >= 0 && serial < endOfDates))
        return numberText(serial);
    const qint64 seconds = qRound64(serial * secondsPerDay);
    const qint64 days = seconds / secondsPerDay;
    const int secondsOfDay = int(seconds % secondsPerDay);

    QString date;
    if (m_dates1904) {
        date = QDate(1904, 1, 1).addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    } else if (days == 60) {
        // Excel counts a 29 February 1900 that never was; it shows it, so do we.
        date = QStringLiteral("1900-02-29");
    } else {
        // Day 1 is 1900-01-01; past the day that never was, every day is one later.
        const QDate dayZero = days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
        date = dayZero.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString time = QTime(0, 0).addSecs(secondsOfDay).toString(QStringLiteral("HH:mm:ss"));

    // What the style shows, and whatever the value holds beyond it, so nothing is lost.
    const bool showDate = kind.date || days > 0;
    const bool showTime = kind.time || secondsOfDay != 0 || !showDate;
    if (showDate && showTime)
        return date + QLatin1Char(' ') + time;
    return showDate ? date : time;
}
