#pragma once

#include "data/ui/guidepage.h"
#include "warning/warnstore.h"

class QDateEdit;
class QRadioButton;

// The warning wizard's page for the days the rule is valid and the way it warns: every time
// the category is past its limit, or only the first time.
class Twarn_4_frm : public GuidePage
{
    Q_OBJECT
public:
    Twarn_4_frm(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

    // The end a rule is given when the user sets none: it never runs out.
    static QDate openEnd() { return QDate(2999, 12, 31); }

protected:
    bool leaveForward() override;

private:
    WarnRule &m_answers;
    QDateEdit *m_begin = nullptr;
    QDateEdit *m_end = nullptr;
    QRadioButton *m_everyTime = nullptr;
    QRadioButton *m_once = nullptr;
};
