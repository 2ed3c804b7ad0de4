/*
 * Edit dialog for one expense entry; the row and Source pass straight to EntryEditDialog.
 */
#pragma once

#include "ledger/ui/entryeditdialog.h"

// "支出编辑"
class Tpayout_edit_frm final : public EntryEditDialog
{
    Q_OBJECT
public:
    Tpayout_edit_frm(AppContext &context, const EntryRow &row, Source source, QWidget *parent = nullptr)
        : EntryEditDialog(context, EntryKind::Payout, row, source, parent)
    {
    }
};
