#pragma once

#include "data/ui/datespage.h"
#include "warning/warnstore.h"

class QRadioButton;

// The warning wizard's page for the days the rule is valid and the way it warns: every time
// the category is past its limit, or only the first time.
class Twarn_4_frm : public DatesPage
{
    Q_OBJECT
public:
    Twarn_4_frm(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

protected:
    void keep(const QDate &begin, const QDate &end) override;

private:
    WarnRule &m_answers;
    QRadioButton *m_everyTime = nullptr;
    QRadioButton *m_once = nullptr;
};
