#pragma once

#include "masterdata/ui/categorydialog.h"

struct CategoryInput;

// "新增科目": adds a big category (科目大类) or a small category (科目小类) under a chosen big
// one. The caller sets the mode and calls prepare() before showing the dialog.
class Titem_add_frm : public CategoryDialog
{
    Q_OBJECT
public:
    explicit Titem_add_frm(AppContext &context, QWidget *parent = nullptr);

    // Sets the mode and fills the dialog afresh.
    void prepare(bool bigCategory);
    bool isBigCategoryMode() const { return m_bigCategory; }

private:
    void fill();
    void fillParents();
    bool checkAndSave();
    CategoryInput input() const;

    bool m_bigCategory = false;
};
