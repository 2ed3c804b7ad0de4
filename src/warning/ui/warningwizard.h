#pragma once

class AppContext;
class QWidget;
struct WarnRule;

// Placeholder until the set-up wizard lands on this branch.
class WarningWizard
{
public:
    WarningWizard(AppContext &, WarnRule &, QWidget *) {}
    bool exec() { return false; }
};
