#pragma once

#include "data/ui/recordeditdialog.h"
#include "warning/warnstore.h"

class QLineEdit;
class QRadioButton;

// "财务预警设置": changes one rule's name, dates, limit and way. Category and unit are shown,
// not changed. Saving moves the rule to the logged-in account.
class Twarn_edit_frm : public RecordEditDialog
{
    Q_OBJECT
public:
    // The dialog shows the rule and refills from it on "取  消".
    Twarn_edit_frm(AppContext &context, const WarnRule &rule, QWidget *parent = nullptr);

protected:
    Values record() const override;
    void fillWay() override;
    QString amountProblem(const QString &text, double *amount) const override;
    void store(const Values &entered) override;

private:
    const WarnRule m_rule; // a copy: callers pass what a store just loaded
    WarnStore m_store;
    QLineEdit *m_unit = nullptr;
    QRadioButton *m_everyTime = nullptr;
    QRadioButton *m_once = nullptr;
};
