#pragma once

#include "masterdata/itemstore.h"
#include "masterdata/ui/categoryform.h"
#include "masterdata/ui/masterdialog.h"

struct CategoryInput;

// "新增科目": adds a big category (科目大类) or a small category (科目小类) under a chosen big
// one. The caller sets the mode and calls prepare() before showing the dialog.
class Titem_add_frm : public MasterDialog
{
    Q_OBJECT
public:
    explicit Titem_add_frm(AppContext &context, QWidget *parent = nullptr);

    // Sets the mode and fills the dialog afresh.
    void prepare(bool bigCategory);
    bool isBigCategoryMode() const { return m_bigCategory; }

signals:
    // A category was written; the category list shows it as its current row.
    void categorySaved(const QString &code);
    // The name typed belongs to this category already.
    void existingCategoryFound(const QString &code);

private:
    void fill();
    void fillParents();
    bool checkAndSave();
    CategoryInput input() const;

    ItemStore m_store;
    bool m_bigCategory = false;

    CategoryForm m_form;
};
