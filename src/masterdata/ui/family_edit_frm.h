#pragma once

#include "masterdata/ui/memberdialog.h"

class QCheckBox;

// "家庭成员编辑": changes one family member. The caller hands over the row and calls
// prepare() before showing the dialog.
class Tfamily_edit_frm : public MemberDialog
{
    Q_OBJECT
public:
    explicit Tfamily_edit_frm(AppContext &context, QWidget *parent = nullptr);

    void prepare(const MemberRow &row);

private:
    void fill();
    void save();

    MemberRow m_row;
    QCheckBox *m_disabled = nullptr;
};
