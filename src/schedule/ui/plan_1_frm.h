#pragma once

#include "data/ui/guidepage.h"

// The task wizard's welcome page: what the wizard does and how to go on.
class Tplan_1_frm : public GuidePage
{
    Q_OBJECT
public:
    explicit Tplan_1_frm(AppContext &context, QWidget *parent = nullptr);
};
