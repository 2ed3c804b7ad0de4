#pragma once

#include "ledger/entryrow.h"
#include "ledger/ui/entrydialog.h"

#include <memory>

// The edit dialog of one kind ("支出编辑" / "财务数据编辑"): changes the day, amount, member
// and remark of the entry its opener copied from the current row; the category is shown but
// never changed. After a confirmed save the ledger list of that kind is re-run.
class EntryEditDialog : public EntryDialog
{
    Q_OBJECT
public:
    // Which window opened the dialog.
    enum class Source { LedgerList = 0, Query = 1 };

    EntryEditDialog(AppContext &context, EntryKind kind, const EntryRow &row, Source source,
                    QWidget *parent = nullptr);
    // Tpayout_edit_frm or Tincome_edit_frm.
    static std::unique_ptr<EntryEditDialog> create(AppContext &context, EntryKind kind,
                                                   const EntryRow &row, Source source,
                                                   QWidget *parent);

    Source source() const { return m_source; }
    const EntryRow &row() const { return m_row; }

    // The row's values, as on every showing and on "取    消".
    void fill();
    // Checks, asks, and writes the change; true when it was written.
    bool confirm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirmAndClose();
    void confirmExit();

    EntryRow m_row;
    Source m_source;
};
