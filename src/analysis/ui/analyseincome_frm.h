/*
 * A window for the composite analysis of income entries, handing both choices to AnalysisWindow.
 */
#pragma once

#include "analysis/ui/analysiswindow.h"

// "家庭财务收入综合分析"
class Tanalyseincome_frm final : public AnalysisWindow
{
    Q_OBJECT
public:
    explicit Tanalyseincome_frm(AppContext &context, QWidget *parent = nullptr)
        : AnalysisWindow(context, EntryKind::Income, AnalysisDimension::Composite, parent)
    {
    }
};
