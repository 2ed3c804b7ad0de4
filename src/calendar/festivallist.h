#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Colours travel as 0xRRGGBB numbers so that the calendar logic needs no GUI library;
// NoColour means "none".
constexpr int NoColour = -1;

// A list of "key=text" lines, each with a colour: a festival list or a mark list. Lines are
// found by their key, the part before the first "=" (a mark line may be a bare key).
class FestivalLines
{
public:
    struct Line
    {
        QString text;
        int colour = 0;
    };

    // Plain text lines carry the colour 0 (black).
    static FestivalLines fromText(const QStringList &lines);

    // Replaces a line with the same key, which moves the new line to the end.
    void put(const QString &key, const QString &text, int colour);
    const Line *find(const QString &key) const;

    QStringList texts() const;
    const QVector<Line> &lines() const { return m_lines; }
    int size() const { return m_lines.size(); }

private:
    static QString keyOf(const QString &line);
    void reindex();

    QVector<Line> m_lines;
    QHash<QString, int> m_index; // key -> position of its first line
};

// The festivals and marks the calendar shows: fixed Gregorian days, fixed lunar days and the
// n-th (or last) weekday of a month. Built with the system's lists; each list can be
// replaced whole.
class TFestivalList
{
public:
    enum Kind { Solar = 0, LunarKind = 1, Week = 2 };

    TFestivalList(); // the built-in lists

    // Refuses a kind outside 0 … 2 or an empty key or name.
    bool AddFestival(int kind, const QString &key, int colour, const QString &name);

    const FestivalLines &SolarFestivals() const { return m_festivals[Solar]; }
    const FestivalLines &LunarFestivals() const { return m_festivals[LunarKind]; }
    const FestivalLines &WeekFestivals() const { return m_festivals[Week]; }
    const FestivalLines &SolarMarks() const { return m_marks[Solar]; }
    const FestivalLines &LunarMarks() const { return m_marks[LunarKind]; }
    const FestivalLines &WeekMarks() const { return m_marks[Week]; }
    void setFestivals(Kind kind, const FestivalLines &lines);
    void setMarks(Kind kind, const FestivalLines &lines);

    // The festivals of a day: the lunar new year's eve (on the last day of a lunar month,
    // the next month's day 0), then the lunar, Gregorian and weekday festivals, separated
    // by one space; colour is that of the first hit, or NoColour.
    QString FestivalText(const QDate &date, int *colour = nullptr) const;
    // The colour of the day's mark: lunar, else Gregorian, else weekday; NoColour if none.
    int FestivalMark(const QDate &date) const;

    static QString solarKey(const QDate &date);
    static QString lunarKey(int month, int day);
    // The weekday keys "MMnw" (n-th weekday w from the month's start) and "MM(n+4)w"
    // (n-th from its end).
    static QStringList weekKeys(const QDate &date);

private:
    QString lookup(const FestivalLines &lines, const QString &key, int *colour) const;
    const FestivalLines::Line *weekLine(const FestivalLines &lines, const QDate &date) const;

    FestivalLines m_festivals[3];
    FestivalLines m_marks[3];
};
