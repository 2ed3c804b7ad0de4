#pragma once

#include "data/ui/recordlistwindow.h"
#include "warning/warnstore.h"

// "家庭财务预警": the warning rules of every account, always ending in the row
// "新建财务预警". Rules are run, deleted and edited from their context menu; new ones are made
// with the set-up wizard. The list refills whenever a rule is written, from here or elsewhere.
class Twarn_frm : public RecordListWindow
{
    Q_OBJECT
public:
    explicit Twarn_frm(AppContext &context, QWidget *parent = nullptr);

    // The rule being edited or put together by the wizard.
    WarnRule &rule() { return m_rule; }

    // Opens the wizard on its first page; the welcome window starts here too.
    void startWizard() override;
    void runEvaluation();

    static QString newRuleCaption();

protected:
    void addRecords() override;
    void runRecords() override;
    void remove(const QString &number) override;
    void edit(const QString &number) override;

private:
    WarnStore m_store;
    WarnRule m_rule;
};
