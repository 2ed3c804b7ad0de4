#include "schedule/ui/plan_1_frm.h"

#include <QLabel>
#include <QVBoxLayout>

Tplan_1_frm::Tplan_1_frm(AppContext &context, QWidget *parent)
    : GuidePage(context, Place::First, parent)
{
    setObjectName(QStringLiteral("Tplan_1_frm"));
    // The heading and the sentence below it each run over two lines.
    for (const QString &line : {tr("向导会帮助您计划财务录入 任务的运行"), tr("时间")}) {
        auto *heading = new QLabel(line, this);
        QFont font = heading->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        heading->setFont(font);
        body()->addWidget(heading);
    }
    body()->addSpacing(24);
    body()->addWidget(new QLabel(tr("请选择要定时录入的科目信息，然后计"), this));
    body()->addWidget(new QLabel(tr("划合适的运行时间"), this));
    body()->addSpacing(24);
    body()->addWidget(new QLabel(tr("要继续，请单击\"下一步\""), this));
}
