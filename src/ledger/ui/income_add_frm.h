/*
 * Add dialog for income entries; all behaviour lives in EntryAddDialog.
 */
#pragma once

#include "ledger/ui/entryadddialog.h"

// "收入入帐"
class Tincome_add_frm final : public EntryAddDialog
{
    Q_OBJECT
public:
    explicit Tincome_add_frm(AppContext &context, QWidget *parent = nullptr)
        : EntryAddDialog(context, EntryKind::Income, parent)
    {
    }
};
