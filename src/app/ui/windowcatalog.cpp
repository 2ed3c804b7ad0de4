/*
 * Maps each WindowKind to the window class that serves it and to its Chinese caption, through two
 * switches over the same set of kinds. create builds a fresh window on every call with the given
 * context and parent. caption is a pure lookup that needs no window. A kind added to WindowKind is
 * served only once it has a case in both switches.
 */
#include "app/ui/windowcatalog.h"

#include "analysis/ui/analyse_balance_frm.h"
#include "analysis/ui/analyseincome_by_date_frm.h"
#include "analysis/ui/analyseincome_by_item_frm.h"
#include "analysis/ui/analyseincome_by_obj_frm.h"
#include "analysis/ui/analyseincome_frm.h"
#include "analysis/ui/analysepayout_by_date_frm.h"
#include "analysis/ui/analysepayout_by_item_frm.h"
#include "analysis/ui/analysepayout_by_obj_frm.h"
#include "analysis/ui/analysepayout_frm.h"
#include "data/ui/childwindow.h"
#include "ledger/ui/income_frm.h"
#include "ledger/ui/payout_frm.h"
#include "masterdata/ui/family_frm.h"
#include "masterdata/ui/item_frm.h"
#include "overview/ui/overviewwindow.h"
#include "purse/ui/purse_frm.h"
#include "purse/ui/pursestatement_frm.h"
#include "query/ui/income_qry_frm.h"
#include "query/ui/payout_qry_frm.h"
#include "schedule/ui/autoer_frm.h"
#include "warning/ui/warn_frm.h"
#include "warning/ui/warn_result_frm.h"

// No instance is reused: two calls with the same kind give two separate windows, each handed the
// parent passed in.
ChildWindow *WindowCatalog::create(WindowKind kind, AppContext &context, QWidget *parent)
{
    // Leaving out a default lets the compiler's switch warning flag an enumerator without a case;
    // a value outside the enumerators falls through to the nullptr below.
    switch (kind) {
    case WindowKind::PayoutList: return new Tpayout_frm(context, parent);
    case WindowKind::IncomeList: return new Tincome_frm(context, parent);
    case WindowKind::PayoutQuery: return new Tpayout_qry_frm(context, parent);
    case WindowKind::IncomeQuery: return new Tincome_qry_frm(context, parent);
    case WindowKind::Categories: return new Titem_frm(context, parent);
    case WindowKind::FamilyMembers: return new Tfamily_frm(context, parent);
    // WarningResults and WarningRules are separate kinds with separate classes; the welcome
    // dialog's warning wizard opens the rules one.
    case WindowKind::WarningResults: return new Twarn_result_frm(context, parent);
    case WindowKind::WarningRules: return new Twarn_frm(context, parent);
    case WindowKind::TaskList: return new Tautoer_frm(context, parent);
    // Each of the four payout analyses and the four income analyses has its own class; the
    // ByMember kinds map to the _by_obj_ classes.
    case WindowKind::PayoutByDate: return new Tanalysepayout_by_date_frm(context, parent);
    case WindowKind::PayoutByItem: return new Tanalysepayout_by_item_frm(context, parent);
    case WindowKind::PayoutByMember: return new Tanalysepayout_by_obj_frm(context, parent);
    case WindowKind::PayoutComposite: return new Tanalysepayout_frm(context, parent);
    case WindowKind::IncomeByDate: return new Tanalyseincome_by_date_frm(context, parent);
    case WindowKind::IncomeByItem: return new Tanalyseincome_by_item_frm(context, parent);
    case WindowKind::IncomeByMember: return new Tanalyseincome_by_obj_frm(context, parent);
    case WindowKind::IncomeComposite: return new Tanalyseincome_frm(context, parent);
    case WindowKind::Balance: return new Tanalyse_balance_frm(context, parent);
    case WindowKind::Overview: return new OverviewWindow(context, parent);
    case WindowKind::Purses: return new Tpurse_frm(context, parent);
    // PurseStatement is a kind of its own, separate from the Purses list.
    case WindowKind::PurseStatement: return new Tpursestatement_frm(context, parent);
    }
    // Reached only for a value outside the listed kinds, such as one cast from an integer.
    return nullptr;
}

QString WindowCatalog::caption(WindowKind kind)
{
    // Captions are fixed literals, not passed through tr, so they stay the same whatever
    // translation is loaded.
    switch (kind) {
    case WindowKind::PayoutList: return QStringLiteral("财务支出");
    case WindowKind::IncomeList: return QStringLiteral("财务收入");
    case WindowKind::PayoutQuery: return QStringLiteral("财务支出查询");
    case WindowKind::IncomeQuery: return QStringLiteral("财务收入查询");
    case WindowKind::Categories: return QStringLiteral("财务科目");
    case WindowKind::FamilyMembers: return QStringLiteral("家庭成员");
    case WindowKind::WarningResults: return QStringLiteral("家庭财务预警结果");
    case WindowKind::WarningRules: return QStringLiteral("家庭财务预警");
    case WindowKind::TaskList: return QStringLiteral("计划任务列表");
    case WindowKind::PayoutByDate: return QStringLiteral("家庭财务支出按时间分析");
    case WindowKind::PayoutByItem: return QStringLiteral("家庭财务支出按科目分析");
    case WindowKind::PayoutByMember: return QStringLiteral("家庭财务支出按对象分析");
    case WindowKind::PayoutComposite: return QStringLiteral("家庭财务支出综合分析");
    case WindowKind::IncomeByDate: return QStringLiteral("家庭财务收入按时间分析");
    case WindowKind::IncomeByItem: return QStringLiteral("家庭财务收入按科目分析");
    case WindowKind::IncomeByMember: return QStringLiteral("家庭财务收入按对象分析");
    case WindowKind::IncomeComposite: return QStringLiteral("家庭财务收入综合分析");
    case WindowKind::Balance: return QStringLiteral("财务收支平衡分析");
    case WindowKind::Overview: return QStringLiteral("家庭财务概览");
    case WindowKind::Purses: return QStringLiteral("资金账户");
    case WindowKind::PurseStatement: return QStringLiteral("资金账户明细");
    }
    // An empty caption for a kind outside the switch.
    return {};
}

