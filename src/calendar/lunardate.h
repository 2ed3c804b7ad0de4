#pragma once

// A day of the Chinese lunisolar calendar. All fields are zero for a Gregorian day outside
// the covered range (1900-01-31 to 2100-12-31).
struct TLunarDate
{
    int Year = 0;  // lunar year, 1900 to 2100
    int Month = 0; // 1 to 12
    int Day = 0;   // 1 to 30
    bool IsLeap = false; // the leap month that follows the ordinary month of the same number

    bool isValid() const { return Year != 0; }
    bool operator==(const TLunarDate &other) const
    {
        return Year == other.Year && Month == other.Month && Day == other.Day
               && IsLeap == other.IsLeap;
    }
    bool operator!=(const TLunarDate &other) const { return !(*this == other); }
};

// Sexagenary (干支) indexes of a Gregorian day: the stem is index mod 10, the branch mod 12.
struct TGanZhiIndex
{
    int YearIndex = 0;
    int MonthIndex = 0;
    int DayIndex = 0;
    bool valid = false; // false outside the years the solar terms are known for
};
