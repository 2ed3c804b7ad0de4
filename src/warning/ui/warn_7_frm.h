#pragma once

#include "data/ui/guidepage.h"
#include "warning/warnstore.h"

class QPlainTextEdit;

// The warning wizard's last page: sums up the rule and stores it on "完  成".
class Twarn_7_frm : public GuidePage
{
    Q_OBJECT
public:
    Twarn_7_frm(AppContext &context, WarnRule &answers, QWidget *parent = nullptr);

    void enter(bool returnedTo) override;

    // Whether "完  成" stored the rule.
    bool saved() const { return m_saved; }

protected:
    void finish() override;

private:
    WarnRule &m_answers;
    QPlainTextEdit *m_summary = nullptr;
    bool m_saved = false;
};
