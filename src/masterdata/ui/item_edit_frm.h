#pragma once

#include "masterdata/itemstore.h"
#include "masterdata/ui/categorydialog.h"

class QCheckBox;

// The category edit dialog: name, limit, sort weight, remark and the disabled flag of one
// category. Its parent and type never change. The caller hands over the row and calls
// prepare() before showing the dialog.
class Titem_edit_frm : public CategoryDialog
{
    Q_OBJECT
public:
    explicit Titem_edit_frm(AppContext &context, QWidget *parent = nullptr);

    void prepare(const CategoryRow &row);

private:
    void fill();
    bool checkAndSave();

    CategoryRow m_row;
    QString m_startingName;
    QCheckBox *m_disabled = nullptr;
};
