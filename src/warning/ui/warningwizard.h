#pragma once

#include "data/ui/guidewizard.h"

#include <QPointer>

class AppContext;
class QWidget;
class Twarn_7_frm;
struct WarnRule;

// "财务预警设置向导": puts a new warning rule together page by page in the answers record and
// stores it for the logged-in account on the last page. The rule list refills itself from the
// change notifier.
class WarningWizard
{
public:
    // answers is the record of the rule list window the wizard was started from.
    WarningWizard(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

    // Runs the pages from the welcome page, with fresh answers; true when a rule was stored.
    bool exec();

    static QString caption();

private:
    WarnRule &m_answers;
    GuideWizard m_pages;
    QPointer<Twarn_7_frm> m_summary;
};
