#pragma once

#include "data/ui/namingpage.h"

struct WarnRule;

// The warning wizard's page for the rule's name, offered as the category's name and today's
// date, and the period the amounts are summed over: a week or a month. Rules are made for a
// week or a month; a day rule only comes with older data.
class Twarn_3_frm : public NamingPage
{
    Q_OBJECT
public:
    Twarn_3_frm(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

protected:
    QString suggestedName() const override;
    void keep(const QString &name, const QString &unitCode) override;

private:
    WarnRule &m_answers;
};
