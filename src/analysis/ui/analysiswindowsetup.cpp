/*
 * Maps each pair of entry kind and analysis dimension to its window's fixed texts and grid
 * columns. `windows[]` holds the texts for each pair; `of()` finds the row, translates its texts
 * at call time and adds the columns from `columnsOf`. `N` only marks literals for translation
 * extraction, and the lookup happens in `of()`. An empty text in a row means the window has none
 * of that item.
 */
#include "analysis/ui/analysiswindowsetup.h"

#include "analysis/analysistr.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

using Format = AnalysisTableModel::Format;

// Expands to the bare literal, leaving a mark for the translation tools.
#define N(text) QT_TRANSLATE_NOOP("AnalysisWindowSetup", text)

struct Texts
{
    EntryKind kind;
    AnalysisDimension dimension;
    // Also the window's object name and its settings key for the chart height.
    const char *className;
    const char *caption;
    const char *chartTitle;
    const char *exportPrefix;
    const char *chartPrefix;
};

// Two kinds times four dimensions give eight rows. `of()` expects a row for every pair it is asked
// about.
const Texts windows[] = {
    {EntryKind::Income, AnalysisDimension::ByDate, "Tanalyseincome_by_date_frm",
     N("家庭财务收入按时间分析"), N("家庭财务收入按时间统计分析结果"), N("收入按时间分析数据导出_"),
     N("收入按时间图形分析结果_")},
    {EntryKind::Payout, AnalysisDimension::ByDate, "Tanalysepayout_by_date_frm",
     N("家庭财务支出按时间分析"), N("家庭财务支出按时间统计分析结果"), N("支出按时间分析数据导出_"),
     N("支出按时间图形分析结果_")},
    {EntryKind::Income, AnalysisDimension::ByItem, "Tanalyseincome_by_item_frm",
     N("家庭财务收入按科目分析"), N("家庭财务收入按科目分析"), N("收入按科目分析数据导出_"),
     N("收入按科目图形分析结果_")},
    {EntryKind::Payout, AnalysisDimension::ByItem, "Tanalysepayout_by_item_frm",
     N("家庭财务支出按科目分析"), N("家庭财务支出按科目分析"), N("支出按科目分析数据导出_"),
     N("支出按科目图形分析结果_")},
    {EntryKind::Income, AnalysisDimension::ByMember, "Tanalyseincome_by_obj_frm",
     N("家庭财务收入按对象分析"), N("家庭财务收入按对象分析"), N("收入按分析对象数据导出_"),
     N("收入按对象图形分析结果_")},
    {EntryKind::Payout, AnalysisDimension::ByMember, "Tanalysepayout_by_obj_frm",
     N("家庭财务支出按对象分析"), N("家庭财务支出按对象分析"), N("支出按分析对象数据导出_"),
     N("支出按对象图形分析结果_")},
    {EntryKind::Income, AnalysisDimension::Composite, "Tanalyseincome_frm",
     N("家庭财务收入综合分析"), "", N("收入综合分析数据导出_"), ""},
    {EntryKind::Payout, AnalysisDimension::Composite, "Tanalysepayout_frm",
     N("家庭财务支出综合分析"), "", N("支出综合分析数据导出_"), ""},
};

// Field names must match the columns the statement returns; `showChart()` reads `mo`, `item_name`
// and `sum_amt` by name. Widths are in pixels.
QList<AnalysisWindowSetup::Column> columnsOf(EntryKind kind, AnalysisDimension dimension)
{
    const bool income = kind == EntryKind::Income;
    // Only the titles depend on the kind; fields, formats and widths are shared by income and
    // payout.
    const QString total = income ? AnalysisTr::tr("收入总额") : AnalysisTr::tr("消费总额");
    switch (dimension) {
    case AnalysisDimension::ByDate:
        // The by-date window is the only one with an `Average` column, which the total row leaves
        // blank.
        return {{QStringLiteral("mo"), AnalysisTr::tr("统计月份"), Format::Text, 100},
                {QStringLiteral("sum_amt"), total, Format::Total, 140},
                {QStringLiteral("avg_amt"), income ? AnalysisTr::tr("每天平均收入额") : AnalysisTr::tr("每天平均消费额"),
                 Format::Average, 140}};
    case AnalysisDimension::ByItem:
        return {{QStringLiteral("item_name"), AnalysisTr::tr("科目"), Format::Text, 100},
                {QStringLiteral("sum_amt"), total, Format::Total, 140}};
    case AnalysisDimension::ByMember:
        return {{QStringLiteral("item_name"), AnalysisTr::tr("对象"), Format::Text, 100},
                {QStringLiteral("sum_amt"), total, Format::Total, 140}};
    case AnalysisDimension::Composite:
        // Four columns, of which only the last is added up in the total row.
        return {{QStringLiteral("year_month"), AnalysisTr::tr("统计月份"), Format::Text, 100},
                {QStringLiteral("item_name"), AnalysisTr::tr("科目"), Format::Text, 140},
                {QStringLiteral("member_name"), AnalysisTr::tr("对象"), Format::Text, 100},
                {QStringLiteral("sum_amt"), total, Format::Total, 140}};
    }
    // Reached only for a dimension value not listed above, giving a grid without columns.
    return {};
}

} // namespace

AnalysisWindowSetup AnalysisWindowSetup::of(EntryKind kind, AnalysisDimension dimension)
{
    const auto found = std::find_if(std::begin(windows), std::end(windows), [&](const Texts &t) {
        return t.kind == kind && t.dimension == dimension;
    });
    AnalysisWindowSetup setup;
    setup.kind = kind;
    setup.dimension = dimension;
    setup.className = QLatin1String(found->className);
    // An empty text in the table means the window has none.
    const auto text = [](const char *source) { return *source ? AnalysisTr::tr(source) : QString(); };
    setup.caption = text(found->caption);
    setup.chartTitle = text(found->chartTitle);
    setup.columns = columnsOf(kind, dimension);
    setup.exportPrefix = text(found->exportPrefix);
    setup.chartPrefix = text(found->chartPrefix);
    return setup;
}
