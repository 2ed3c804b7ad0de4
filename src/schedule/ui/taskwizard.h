#pragma once

class AppContext;
class QWidget;

// Placeholder until the task wizard lands on this branch.
class TaskWizard
{
public:
    TaskWizard(AppContext &, QWidget *) {}
    bool exec() { return false; }
};
