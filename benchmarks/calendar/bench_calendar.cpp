// Speed of the calendar: every day of the lunar range converted to its lunar date, solar
// term and sexagenary texts (goal: under 100 ms for the whole range), the texts of one
// month's 42 cells, and painting a month and moving the mouse over it in the control.
#include "calendar/calendartext.h"
#include "calendar/festivallist.h"
#include "calendar/lunarmath.h"
#include "calendar/ui/lunarcalendar.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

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

// One full paint of a month at the window's size, smoothed text and grid.
static void PaintMonth(benchmark::State &state)
{
    TLunarCalendar calendar;
    calendar.resize(603, 380);
    TLunarCalLook look = calendar.Look();
    look.ShowGrid = true;
    look.SmoothText = true;
    calendar.setLook(look);
    calendar.setDate(QDate(2020, 5, 23));
    QImage image(calendar.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        calendar.render(&image);
}
BENCHMARK(PaintMonth)->Unit(benchmark::kMillisecond);

// The mouse crossing every cell of the month, four moves a cell: the hint is rebuilt on
// each new cell only.
static void HoverMonth(benchmark::State &state)
{
    TLunarCalendar calendar;
    calendar.resize(603, 380);
    calendar.setDate(QDate(2020, 5, 23));
    calendar.show();
    for (auto _ : state) {
        for (int cell = 0; cell < 42; ++cell) {
            const QRect box = calendar.cellRect(cell);
            for (int step = 0; step < 4; ++step) {
                const QPointF pos(box.left() + 2 + step * box.width() / 5, box.center().y());
                QMouseEvent move(QEvent::MouseMove, pos, calendar.mapToGlobal(pos), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(&calendar, &move);
            }
        }
    }
}
BENCHMARK(HoverMonth)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
