#pragma once

#include "masterdata/ui/memberdialog.h"

// "新增家庭成员": adds a family member. Modeless and kept above the other windows, so the
// member list stays usable behind it. The caller calls prepare() before showing it.
class Tfamily_add_frm : public MemberDialog
{
    Q_OBJECT
public:
    explicit Tfamily_add_frm(AppContext &context, QWidget *parent = nullptr);

    void prepare();

private:
    void save();
};
