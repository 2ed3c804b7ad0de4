#pragma once

#include "masterdata/familystore.h"
#include "masterdata/ui/masterlistwindow.h"

class QLineEdit;
class Tfamily_add_frm;
class Tfamily_edit_frm;

// "家庭成员": the family members, searchable by name, from which members are added, edited,
// deleted and exported.
class Tfamily_frm : public MasterListWindow
{
    Q_OBJECT
public:
    explicit Tfamily_frm(AppContext &context, QWidget *parent = nullptr);

    void init() override;
    void search();

    // The row last opened for editing.
    const MemberRow &editedRow() const { return m_editedRow; }

    Tfamily_add_frm *addDialog();
    Tfamily_edit_frm *editDialog();

protected:
    QString keyColumn() const override { return QStringLiteral("member_cd"); }
    QString exportPrefix() const override;
    void addNew() override;
    void editCurrent() override;
    void deleteCurrent() override;

private:
    QWidget *buildSearchPanel();

    FamilyStore m_store;
    MemberRow m_editedRow;
    QLineEdit *m_name = nullptr;
    Tfamily_add_frm *m_addDialog = nullptr;
    Tfamily_edit_frm *m_editDialog = nullptr;
};
