/*
 * A window that analyses income entries by date, handing that kind and dimension to
 * AnalysisWindow.
 */
#pragma once

#include "analysis/ui/analysiswindow.h"

// "家庭财务收入按时间分析"
class Tanalyseincome_by_date_frm final : public AnalysisWindow
{
    Q_OBJECT
public:
    explicit Tanalyseincome_by_date_frm(AppContext &context, QWidget *parent = nullptr)
        : AnalysisWindow(context, EntryKind::Income, AnalysisDimension::ByDate, parent)
    {
    }
};
