/*
 * Ledger list window for expense entries, built on EntryListWindow.
 */
#pragma once

#include "ledger/ui/entrylistwindow.h"

// "财务支出"
class Tpayout_frm final : public EntryListWindow
{
    Q_OBJECT
public:
    explicit Tpayout_frm(AppContext &context, QWidget *parent = nullptr)
        : EntryListWindow(context, EntryKind::Payout, parent)
    {
    }
};
