#pragma once

#include "data/ui/appdialog.h"
#include "masterdata/familystore.h"
#include "masterdata/ui/memberform.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// What the family-member add and edit dialogs share: the form, the check and the write.
class MemberDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit MemberDialog(AppContext &context, QWidget *parent = nullptr);

signals:
    // A member was written; the member list runs again.
    void memberSaved(const QString &code);
    // The member list makes the member of that name its current row.
    void locateMember(const QString &name);

protected:
    // Checks the form (an edit passes the member's stored name) and writes it with the
    // operation ("0" insert, "1" update). False when a check failed; a failed write has been
    // reported and counts as done, as the dialog closes either way.
    bool checkAndSave(const QString &operation, const QString &code,
                      const QString &rememberedName, int enabled);
    QPushButton *addButton(QHBoxLayout *row, const QString &name, const QString &text);

    FamilyStore m_store;
    MemberForm m_form;
    QVBoxLayout *m_layout = nullptr;
    QFormLayout *m_fields = nullptr;
};
