#pragma once

#include "ledger/ui/entrydialog.h"

#include <memory>

// The entry dialog of one kind ("支出入账" / "收入入帐"): books a new entry with the ranked
// category and member lists preselected, and the purse last used for the category (else the
// account's first purse) until the user picks one. "存盘继续" saves and starts afresh, "存盘退出" saves
// and closes; a save that failed keeps the dialog open with what was typed.
class EntryAddDialog : public EntryDialog
{
    Q_OBJECT
public:
    EntryAddDialog(AppContext &context, EntryKind kind, QWidget *parent = nullptr);
    // Tpayout_add_frm or Tincome_add_frm.
    static std::unique_ptr<EntryAddDialog> create(AppContext &context, EntryKind kind,
                                                  QWidget *parent);

    // Today, amount "0", no remark, the best-ranked categories and member.
    void fill();
    // Checks and, when the check passes, writes the entry; true when it was written.
    bool save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillSmallList();
    // The purse last used for the chosen category, unless the user picked one by hand.
    void followCategoryWithPurse();
    void saveAndContinue();
    void saveAndClose();
    void confirmExit();
    void openCategoryWindow();
    void openMemberWindow();
};
