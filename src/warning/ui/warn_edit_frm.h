#pragma once

#include "data/ui/appdialog.h"
#include "warning/warnstore.h"

class QDateEdit;
class QLineEdit;
class QRadioButton;

// "财务预警设置": changes one rule's name, dates, limit and way. Category and unit are shown,
// not changed. Saving moves the rule to the logged-in account.
class Twarn_edit_frm : public AppDialog
{
    Q_OBJECT
public:
    // The rule record is the rule list's: the dialog shows it and refills from it on "取  消".
    Twarn_edit_frm(AppContext &context, const WarnRule &rule, QWidget *parent = nullptr);

    // Checks the entries and saves them; false (dialog stays open) after a refused check.
    bool save();
    // Shows the rule record again, dropping what was typed.
    void fill();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const WarnRule m_rule; // a copy: callers pass what a store just loaded
    WarnStore m_store;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_category = nullptr;
    QDateEdit *m_begin = nullptr;
    QDateEdit *m_end = nullptr;
    QLineEdit *m_limit = nullptr;
    QLineEdit *m_unit = nullptr;
    QRadioButton *m_everyTime = nullptr;
    QRadioButton *m_once = nullptr;
};
