#pragma once

#include "data/ui/summarypage.h"

struct WarnRule;

// The warning wizard's last page: sums up the rule and stores it on "完  成".
class Twarn_7_frm : public SummaryPage
{
    Q_OBJECT
public:
    Twarn_7_frm(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

protected:
    QStringList summary() const override;
    bool store() override;

private:
    WarnRule &m_answers;
};
