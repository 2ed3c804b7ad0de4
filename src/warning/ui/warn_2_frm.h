#pragma once

#include "data/ui/categorylists.h"
#include "data/ui/guidepage.h"
#include "masterdata/itemstore.h"
#include "warning/warnstore.h"

class QLineEdit;
class QPlainTextEdit;

// The warning wizard's page for the category to watch and its limit: a big category of
// expense or income, a small one under it (none: the rule watches the big one), the limit and
// a remark.
class Twarn_2_frm : public GuidePage
{
    Q_OBJECT
public:
    Twarn_2_frm(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

    static constexpr int maxRemarkCharacters = 200;

protected:
    bool leaveForward() override;

private:
    WarnRule &m_answers;
    ItemStore m_items;
    WarnStore m_store;
    CategoryLists m_categories;
    QLineEdit *m_limit = nullptr;
    QPlainTextEdit *m_remark = nullptr;
};
