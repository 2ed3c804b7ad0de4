#include "data/ui/summarypage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

SummaryPage::SummaryPage(AppContext &context, const QString &objectName, QWidget *parent)
    : GuidePage(context, Place::Last, parent)
{
    setObjectName(objectName);
    m_summary = new QPlainTextEdit(this);
    m_summary->setObjectName(QStringLiteral("summary_mem"));
    m_summary->setReadOnly(true);
    body()->addWidget(new QLabel(tr("您已成功的计划了下列任务："), this));
    body()->addWidget(m_summary, 1);
    body()->addWidget(new QLabel(tr("单击\"完成\"，将此任务添加到软件中。"), this));
}

void SummaryPage::enter(bool)
{
    // The answers may have changed on the way back and forth since the page was last shown.
    m_saved = false;
    m_summary->setPlainText(summary().join(QLatin1Char('\n')));
}

void SummaryPage::finish()
{
    m_saved = store();
}
