/*
 * Add dialog for expense entries; all behaviour lives in EntryAddDialog.
 */
#pragma once

#include "ledger/ui/entryadddialog.h"

// "支出入账"
class Tpayout_add_frm final : public EntryAddDialog
{
    Q_OBJECT
public:
    explicit Tpayout_add_frm(AppContext &context, QWidget *parent = nullptr)
        : EntryAddDialog(context, EntryKind::Payout, parent)
    {
    }
};
