/*
 * Edit dialog for one income entry; the row and Source pass straight to EntryEditDialog.
 */
#pragma once

#include "ledger/ui/entryeditdialog.h"

// "财务数据编辑"
class Tincome_edit_frm final : public EntryEditDialog
{
    Q_OBJECT
public:
    Tincome_edit_frm(AppContext &context, const EntryRow &row, Source source, QWidget *parent = nullptr)
        : EntryEditDialog(context, EntryKind::Income, row, source, parent)
    {
    }
};
