#include "warning/ui/warn_1_frm.h"

#include <QLabel>
#include <QVBoxLayout>

Twarn_1_frm::Twarn_1_frm(AppContext &context, QWidget *parent)
    : GuidePage(context, Place::First, parent)
{
    setObjectName(QStringLiteral("Twarn_1_frm"));
    auto *heading = new QLabel(tr("向导会帮助您完成财务预警的设置"), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    body()->addWidget(heading);
    body()->addSpacing(24);
    // One sentence over two lines.
    body()->addWidget(new QLabel(tr("请选择要进行预警的科目信息，然后设"), this));
    body()->addWidget(new QLabel(tr("置合理的预警阀值"), this));
    body()->addSpacing(24);
    body()->addWidget(new QLabel(tr("要继续，请单击\"下一步\""), this));
}
