#pragma once

#include "data/ui/appdialog.h"
#include "masterdata/itemstore.h"
#include "masterdata/ui/categoryform.h"

class QHBoxLayout;
class QPushButton;
struct CategoryInput;

// What the category add and edit dialogs share: the form, the checks with their refusal, the
// write, and what they tell the category window.
class CategoryDialog : public AppDialog
{
    Q_OBJECT
signals:
    // A category was written; the category list shows it as its current row.
    void categorySaved(const QString &code);
    // The name typed belongs to this category already; the list shows it.
    void existingCategoryFound(const QString &code);

protected:
    CategoryDialog(AppContext &context, QWidget *parent);

    // Runs the checks. A failure is shown with the focus on its field; a name another
    // category has makes that category known through existingCategoryFound.
    bool passesChecks(const CategoryInput &input);
    // Writes the checked input with the form's remark: operation "0" adds, "1" rewrites the
    // category of that code. A failure has been reported, and the dialog stays as it is.
    bool save(const QString &operation, const QString &code, const CategoryInput &input,
              int enabled);
    QPushButton *addButton(QHBoxLayout *row, const QString &name, const QString &text);

    ItemStore m_store;
    CategoryForm m_form;
};
