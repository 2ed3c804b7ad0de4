#include "warning/ui/warn_7_frm.h"

#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "warning/warnsetup.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Twarn_7_frm::Twarn_7_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : GuidePage(context, Place::Last, parent), m_answers(answers)
{
    setObjectName(QStringLiteral("Twarn_7_frm"));
    m_summary = new QPlainTextEdit(this);
    m_summary->setObjectName(QStringLiteral("summary_mem"));
    m_summary->setReadOnly(true);
    body()->addWidget(new QLabel(tr("您已成功的计划了下列任务："), this));
    body()->addWidget(m_summary, 1);
    body()->addWidget(new QLabel(tr("单击\"完成\"，将此任务添加到软件中。"), this));
}

void Twarn_7_frm::enter(bool)
{
    // The answers may have changed on the way back and forth since the page was last shown.
    m_saved = false;
    m_summary->setPlainText(WarnSetup::summaryLines(m_answers).join(QLatin1Char('\n')));
}

void Twarn_7_frm::finish()
{
    const WarnStore store(context());
    m_saved = Prompt::instance().succeeded(
        store.setWarn(QStringLiteral("0"), m_answers, context().session().accountCode));
}
