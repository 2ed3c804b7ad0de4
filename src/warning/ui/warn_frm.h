#pragma once

#include "data/ui/childwindow.h"
#include "warning/warnstore.h"

class QMenu;
class QTreeWidgetItem;
class ReportList;

// "家庭财务预警": the warning rules of every account, always ending in the row
// "新建财务预警". Rules are run, deleted and edited from their context menu; new ones are made
// with the set-up wizard. The list refills whenever a rule is written, from here or elsewhere.
class Twarn_frm : public ChildWindow
{
    Q_OBJECT
public:
    explicit Twarn_frm(AppContext &context, QWidget *parent = nullptr);

    void init() override;
    void fill();

    ReportList *list() const { return m_list; }
    // The menu a right-click pops up for the current selection: the rule menu on a rule, the
    // list menu on "新建财务预警" or nowhere.
    QMenu *menuForSelection() const;

    // The rule being edited or put together by the wizard.
    WarnRule &rule() { return m_rule; }

    // Opens the wizard on its first page; the welcome window starts here too.
    void startWizard();
    void runEvaluation();
    void deleteSelected();
    // "属性" and double-click: the wizard on the new row, the edit dialog on a rule.
    void openSelected();

    static QString newRuleCaption();

private:
    QTreeWidgetItem *selectedItem() const;

    WarnStore m_store;
    WarnRule m_rule;
    ReportList *m_list = nullptr;
    QMenu *m_ruleMenu = nullptr;
    QMenu *m_listMenu = nullptr;
};
