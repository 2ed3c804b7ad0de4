/*
 * The task wizard's first page. It shows a heading and two paragraphs of guidance, spaced 24
 * apart, and takes no input.
 */
#include "schedule/ui/plan_1_frm.h"

#include <QVBoxLayout>

Tplan_1_frm::Tplan_1_frm(AppContext &context, QWidget *parent)
    : GuidePage(context, Place::First, parent)
{
    setObjectName(QStringLiteral("Tplan_1_frm"));
    addParagraph({tr("向导会帮助您计划财务录入 任务的运行"), tr("时间")}, Emphasis::Heading);
    body()->addSpacing(24);
    addParagraph({tr("请选择要定时录入的科目信息，然后计"), tr("划合适的运行时间")});
    body()->addSpacing(24);
    addParagraph({tr("要继续，请单击\"下一步\"")});
}
