/*
 * Builds the fixed-size welcome frame: a large centred title, a word-wrapped rich-text list of
 * what the ledger does, and a label with a link. A click on the link is passed on as
 * contactRequested. The panel makes no decision on where it sits or when it shows. The main window
 * centres it in the MDI viewport and shows it only while no child window is open.
 */
#include "app/ui/greetingpanel.h"

#include <QLabel>
#include <QVBoxLayout>

GreetingPanel::GreetingPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("greeting_pnl"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The selector names this frame's object name, so the background, border and rounded corners
    // stay off the labels inside it.
    setStyleSheet(QStringLiteral("#greeting_pnl { background: #fbfaf5; border: 1px solid #d8d2c0;"
                                 " border-radius: 8px; }"));

    auto *title = new QLabel(tr("欢迎使用墨篱家庭财务软件"), this);
    QFont titleFont = title->font();
    // The title is set 8 points above the inherited font size and made bold.
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto *body = new QLabel(this);
    body->setWordWrap(true);
    body->setText(tr("<p>您好！这是您的家庭帐本，它可以帮您：</p>"
                     "<ul>"
                     "<li><b>帐务录入</b>：逐日记录家庭的支出和收入，按科目和家庭成员归类；</li>"
                     "<li><b>帐务查询</b>：按时间、金额、科目、成员和备注查找每一笔帐；</li>"
                     "<li><b>统计分析</b>：按月份、科目、成员统计收支，以表格和图表展示；</li>"
                     "<li><b>财务预警</b>：为各科目设定每周或每月的限额，超支时及时提醒；</li>"
                     "<li><b>计划任务</b>：房租、工资等周期性帐务自动入账，错过的日期也会补上。</li>"
                     "</ul>"
                     "<p>请从上方的菜单或工具栏开始。</p>"));

    auto *link = new QLabel(this);
    link->setObjectName(QStringLiteral("contact_lbl"));
    // The href is never opened as an address. Clicking it only fires linkActivated, which drives
    // the argument-less contactRequested signal.
    link->setText(tr("使用中有任何意见或建议，欢迎<a href=\"contact\">联系作者</a>。"));
    // The link reacts to the mouse only, so it cannot be reached with the keyboard.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(link, &QLabel::linkActivated, this, &GreetingPanel::contactRequested);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(body);
    layout->addWidget(link);
    // The fixed 560 by 380 size lets the main window's placeGreeting centre it with simple
    // arithmetic, clamped at 0 when the viewport is smaller.
    setFixedSize(560, 380);
}
