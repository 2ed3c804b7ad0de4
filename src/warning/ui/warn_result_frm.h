#pragma once

#include "data/ui/childwindow.h"

class QMenu;
class ReportList;

// "家庭财务预警结果": the categories over their limit, as the last evaluation found them. It
// evaluates when it opens, when its command is given again and on "刷新"; the rule list's
// "运行" goes through the same command.
class Twarn_result_frm : public ChildWindow
{
    Q_OBJECT
public:
    explicit Twarn_result_frm(AppContext &context, QWidget *parent = nullptr);

    void init() override;
    void reopened() override;

    // Runs the evaluation into the list; its failures are shown once each.
    void evaluate();

    ReportList *list() const { return m_list; }

    // The context menu, a single "刷新".
    QMenu *contextMenu() const { return m_menu; }

private:
    ReportList *m_list = nullptr;
    QMenu *m_menu = nullptr;
};
