/*
 * A modal welcome dialog with two described sections, each leading to a set-up wizard, and a
 * checkbox for whether it appears after login. The checkbox is loaded from the [welcome] isWelcome
 * setting on every show and written back only by Close. The two wizard buttons close the dialog
 * without saving the checkbox, open the matching list window through Shell and start its wizard
 * from the event loop.
 */
#include "app/ui/welcome_frm.h"

#include "data/appcontext.h"
#include "data/ui/shell.h"
#include "schedule/ui/autoer_frm.h"
#include "warning/ui/warn_frm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each section is a group box holding the wrapped description, with its button aligned to the
// right beneath it.
QGroupBox *section(QWidget *parent, const QString &text, QPushButton *button)
{
    auto *box = new QGroupBox(parent);
    auto *label = new QLabel(text, box);
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(label);
    layout->addWidget(button, 0, Qt::AlignRight);
    return box;
}

} // namespace

Twelcome_frm::Twelcome_frm(AppContext &context, Shell &shell, QWidget *parent)
    : AppDialog(context, parent), m_shell(shell)
{
    setObjectName(QStringLiteral("Twelcome_frm"));
    setWindowTitle(tr("欢迎窗口"));
    setModal(true);

    auto *warnings = new QPushButton(tr("我要设置财务预警"), this);
    warnings->setObjectName(QStringLiteral("warn_btn"));
    auto *tasks = new QPushButton(tr("我要设置入账计划任务"), this);
    tasks->setObjectName(QStringLiteral("plan_btn"));
    m_dontShow = new QCheckBox(tr("启动时不显示该对话框"), this);
    m_dontShow->setObjectName(QStringLiteral("show_chk"));
    auto *close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("close_btn"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(section(this,
                              tr("财务预警设置：您想实时的知道自己的财物状况吗？为常用的科目设置一个"
                                 "每周或每月的阀值，超出时程序会提醒您。"),
                              warnings));
    layout->addWidget(section(this,
                              tr("入账计划任务设置：周期性固定有规律的帐务(支出或收入)，如房租、工资、"
                                 "话费，设置一次之后，程序会按时自动录入，错过的日子也会补上。"),
                              tasks));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_dontShow);
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(460, 320);

    // A ticked box stores "0" and an unticked one "1", the only value wanted() accepts.
    connect(close, &QPushButton::clicked, this, [this] {
        this->context().settings().setIniValue(QStringLiteral("welcome"), QStringLiteral("isWelcome"),
                                         m_dontShow->isChecked() ? QStringLiteral("0")
                                                                 : QStringLiteral("1"));
        accept();
    });
    connect(warnings, &QPushButton::clicked, this, &Twelcome_frm::setUpWarnings);
    connect(tasks, &QPushButton::clicked, this, &Twelcome_frm::setUpTasks);
}

// A missing key, or any text other than exactly "1", counts as not wanted.
bool Twelcome_frm::wanted(const AppContext &context)
{
    return context.settings().GetIniValue(QStringLiteral("welcome"), QStringLiteral("isWelcome"))
           == QLatin1String("1");
}

void Twelcome_frm::showEvent(QShowEvent *event)
{
    m_dontShow->setChecked(!wanted(context()));
    AppDialog::showEvent(event);
}

void Twelcome_frm::setUpWarnings()
{
    // accept closes this modal dialog before the list window is opened.
    accept();
    // The wizard runs once this window is gone, on top of the rule list.
    auto *rules = qobject_cast<Twarn_frm *>(m_shell.openWindow(WindowKind::WarningRules));
    // qobject_cast yields nullptr when openWindow returns nothing or another class, and then no
    // wizard starts; passing rules as the context drops the queued call if that window is
    // destroyed first.
    if (rules)
        QTimer::singleShot(0, rules, &Twarn_frm::startWizard);
}

void Twelcome_frm::setUpTasks()
{
    accept();
    auto *tasks = qobject_cast<Tautoer_frm *>(m_shell.openWindow(WindowKind::TaskList));
    if (tasks)
        QTimer::singleShot(0, tasks, &Tautoer_frm::startWizard);
}
