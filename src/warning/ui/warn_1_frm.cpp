/*
 * Builds the warning wizard's first page: a heading and two instruction paragraphs, separated by
 * 24-pixel spaces.
 */
#include "warning/ui/warn_1_frm.h"

#include <QVBoxLayout>

Twarn_1_frm::Twarn_1_frm(AppContext &context, QWidget *parent)
    : GuidePage(context, Place::First, parent)
{
    setObjectName(QStringLiteral("Twarn_1_frm"));
    addParagraph({tr("向导会帮助您完成财务预警的设置")}, Emphasis::Heading);
    body()->addSpacing(24);
    addParagraph({tr("请选择要进行预警的科目信息，然后设"), tr("置合理的预警阀值")});
    body()->addSpacing(24);
    addParagraph({tr("要继续，请单击\"下一步\"")});
}
