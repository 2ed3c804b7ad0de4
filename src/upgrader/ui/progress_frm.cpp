/*
 * Shows a migration's progress in a modal dialog with a caption and a bar. The run calls showText
 * for each step, startRange for each data set and advance for each row. The run holds the event
 * loop, so the dialog only updates when repaintNow processes pending events. advance does that
 * once every m_stepsPerRepaint rows.
 */
#include "upgrader/ui/progress_frm.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

Tprogress_frm::Tprogress_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Tprogress_frm"));
    setWindowTitle(tr("迁升进度"));
    setModal(true);
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_text = new QLabel(tr("正在迁升财务收入数据"), group);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_bar = new QProgressBar(group);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setMinimumWidth(360);
    auto *inner = new QVBoxLayout(group);
    inner->addWidget(m_text);
    inner->addWidget(m_bar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

void Tprogress_frm::showText(const QString &text)
{
    m_text->setText(text);
    repaintNow();
}

void Tprogress_frm::startRange(int count)
{
    // An empty data set gets an empty range and the run goes on.
    m_bar->setRange(0, qMax(count, 0));
    m_bar->setValue(0);
    // Aims at about a hundred repaints per data set: 250 rows give a step of 2, and anything under
    // 200 rows repaints on every row.
    m_stepsPerRepaint = qMax(1, count / 100);
    repaintNow();
}

void Tprogress_frm::advance()
{
    // When more rows come than were announced, the maximum grows by one so the next value still
    // fits in the bar's range and the count keeps rising.
    if (m_bar->value() >= m_bar->maximum())
        m_bar->setMaximum(m_bar->value() + 1);
    m_bar->setValue(m_bar->value() + 1);
    if (m_bar->value() % m_stepsPerRepaint == 0)
        repaintNow();
}

void Tprogress_frm::repaintNow()
{
    // User input is left queued, so clicks and keys are not handled while the run writes; painting
    // and other events go through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
