/*
 * A window that analyses payout entries by date, handing that kind and dimension to
 * AnalysisWindow.
 */
#pragma once

#include "analysis/ui/analysiswindow.h"

// "家庭财务支出按时间分析"
class Tanalysepayout_by_date_frm final : public AnalysisWindow
{
    Q_OBJECT
public:
    explicit Tanalysepayout_by_date_frm(AppContext &context, QWidget *parent = nullptr)
        : AnalysisWindow(context, EntryKind::Payout, AnalysisDimension::ByDate, parent)
    {
    }
};
