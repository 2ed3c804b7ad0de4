/*
 * A window that analyses income entries by member, handing that kind and dimension to
 * AnalysisWindow.
 */
#pragma once

#include "analysis/ui/analysiswindow.h"

// "家庭财务收入按对象分析"
class Tanalyseincome_by_obj_frm final : public AnalysisWindow
{
    Q_OBJECT
public:
    explicit Tanalyseincome_by_obj_frm(AppContext &context, QWidget *parent = nullptr)
        : AnalysisWindow(context, EntryKind::Income, AnalysisDimension::ByMember, parent)
    {
    }
};
