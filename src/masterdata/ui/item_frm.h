#pragma once

#include "masterdata/itemstore.h"
#include "masterdata/ui/masterlistwindow.h"

class QComboBox;
class CategoryDialog;
class Titem_add_frm;
class Titem_edit_frm;

// "财务科目": the category tree as a list, filtered by type, big and small category and
// state, from which categories are added, edited, deleted and exported.
class Titem_frm : public MasterListWindow
{
    Q_OBJECT
public:
    explicit Titem_frm(AppContext &context, QWidget *parent = nullptr);

    void init() override;

    // The filter the window searches with ("-1": no filter).
    const ItemStore::Filter &filter() const { return m_filter; }
    // The row last opened for editing.
    const CategoryRow &editedRow() const { return m_editedRow; }

    void search();
    void addCategory(bool bigCategory);

    Titem_add_frm *addDialog();
    Titem_edit_frm *editDialog();

protected:
    QString keyColumn() const override { return QStringLiteral("item_cd"); }
    QString exportPrefix() const override;
    void addNew() override;
    void editCurrent() override;
    void deleteCurrent() override;
    void refresh() override;
    QString deleteQuestion(int row) const override;

private:
    QWidget *buildSearchPanel();
    void typeChanged();
    void bigChanged();
    void followDialog(CategoryDialog *dialog);
    void showSaved(const QString &code);

    ItemStore m_store;
    ItemStore::Filter m_filter;
    CategoryRow m_editedRow;
    QComboBox *m_type = nullptr;
    QComboBox *m_big = nullptr;
    QComboBox *m_small = nullptr;
    QComboBox *m_enabled = nullptr;
    Titem_add_frm *m_addDialog = nullptr;
    Titem_edit_frm *m_editDialog = nullptr;
};
