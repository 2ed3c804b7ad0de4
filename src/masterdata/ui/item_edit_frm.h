#pragma once

#include "masterdata/itemstore.h"
#include "masterdata/ui/categoryform.h"
#include "masterdata/ui/masterdialog.h"

class QCheckBox;

// The category edit dialog: name, limit, sort weight, remark and the disabled flag of one
// category. Its parent and type never change. The caller hands over the row and calls
// prepare() before showing the dialog.
class Titem_edit_frm : public MasterDialog
{
    Q_OBJECT
public:
    explicit Titem_edit_frm(AppContext &context, QWidget *parent = nullptr);

    void prepare(const CategoryRow &row);

signals:
    void categorySaved(const QString &code);
    // The name typed belongs to another category already.
    void existingCategoryFound(const QString &code);

private:
    void fill();
    bool checkAndSave();

    ItemStore m_store;
    CategoryRow m_row;
    QString m_startingName;
    CategoryForm m_form;
    QCheckBox *m_disabled = nullptr;
};
