// Speed of the calendar logic: every day of the lunar range converted to its lunar date,
// solar term and sexagenary texts (goal: under 100 ms for the whole range), and the texts
// of one month's 42 cells as the control paints them.
#include "calendar/calendartext.h"
#include "calendar/festivallist.h"
#include "calendar/lunarmath.h"

#include <benchmark/benchmark.h>

static void WholeRange(benchmark::State &state)
{
    const QDate first = Lunar::firstDay();
    const QDate last = Lunar::lastDay();
    for (auto _ : state) {
        qsizetype characters = 0;
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            const TLunarDate lunar = Lunar::SolarToLunar(day);
            const TGanZhiIndex gz = Lunar::GanZhiIndexes(day);
            characters += lunar.Day + Lunar::SolarTermName(day).size()
                          + Lunar::GanZhiText(gz.YearIndex).size()
                          + Lunar::GanZhiText(gz.MonthIndex).size()
                          + Lunar::GanZhiText(gz.DayIndex).size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * (first.daysTo(last) + 1));
}
BENCHMARK(WholeRange)->Unit(benchmark::kMillisecond);

static void MonthCells(benchmark::State &state)
{
    const TFestivalList festivals;
    const QDate start(2026, 5, 31);
    for (auto _ : state) {
        for (int cell = 0; cell < 42; ++cell) {
            const QDate day = start.addDays(cell);
            benchmark::DoNotOptimize(CalendarText::lunarCellText(day, false));
            benchmark::DoNotOptimize(festivals.FestivalText(day));
            benchmark::DoNotOptimize(festivals.FestivalMark(day));
        }
    }
}
BENCHMARK(MonthCells)->Unit(benchmark::kMicrosecond);

static void DayHint(benchmark::State &state)
{
    const TFestivalList festivals;
    for (auto _ : state)
        benchmark::DoNotOptimize(CalendarText::describeDay(QDate(2020, 5, 23), false, festivals));
}
BENCHMARK(DayHint)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
