#pragma once

#include "data/ui/categoryamountpage.h"
#include "masterdata/itemstore.h"
#include "warning/warnstore.h"

// The warning wizard's page for the category to watch and its limit: a big category of
// expense or income, a small one under it (none: the rule watches the big one), the limit and
// a remark.
class Twarn_2_frm : public CategoryAmountPage
{
    Q_OBJECT
public:
    Twarn_2_frm(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

protected:
    bool leaveForward() override;

private:
    WarnRule &m_answers;
    ItemStore m_items;
    WarnStore m_store;
};
