#pragma once

#include "data/ui/guidepage.h"

// The warning wizard's welcome page: what the wizard does and how to go on.
class Twarn_1_frm : public GuidePage
{
    Q_OBJECT
public:
    explicit Twarn_1_frm(AppContext &context, QWidget *parent = nullptr);
};
