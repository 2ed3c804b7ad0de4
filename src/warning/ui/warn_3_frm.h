#pragma once

#include "data/ui/guidepage.h"
#include "warning/warnstore.h"

class QLineEdit;
class QRadioButton;

// The warning wizard's page for the rule's name, offered as the category's name and today's
// date, and the period the amounts are summed over: a week or a month.
class Twarn_3_frm : public GuidePage
{
    Q_OBJECT
public:
    Twarn_3_frm(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

    static constexpr int maxNameCharacters = 200;

protected:
    bool leaveForward() override;

private:
    WarnRule &m_answers;
    QLineEdit *m_name = nullptr;
    QRadioButton *m_day = nullptr;
    QRadioButton *m_week = nullptr;
    QRadioButton *m_month = nullptr;
};
