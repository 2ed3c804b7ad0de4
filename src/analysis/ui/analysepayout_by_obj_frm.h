/*
 * A window that analyses payout entries by member, handing that kind and dimension to
 * AnalysisWindow.
 */
#pragma once

#include "analysis/ui/analysiswindow.h"

// "家庭财务支出按对象分析"
class Tanalysepayout_by_obj_frm final : public AnalysisWindow
{
    Q_OBJECT
public:
    explicit Tanalysepayout_by_obj_frm(AppContext &context, QWidget *parent = nullptr)
        : AnalysisWindow(context, EntryKind::Payout, AnalysisDimension::ByMember, parent)
    {
    }
};
