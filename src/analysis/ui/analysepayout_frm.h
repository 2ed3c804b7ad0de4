/*
 * A window for the composite analysis of payout entries, handing both choices to AnalysisWindow.
 */
#pragma once

#include "analysis/ui/analysiswindow.h"

// "家庭财务支出综合分析"
class Tanalysepayout_frm final : public AnalysisWindow
{
    Q_OBJECT
public:
    explicit Tanalysepayout_frm(AppContext &context, QWidget *parent = nullptr)
        : AnalysisWindow(context, EntryKind::Payout, AnalysisDimension::Composite, parent)
    {
    }
};
