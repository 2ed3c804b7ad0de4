/*
 * Ledger list window for income entries, built on EntryListWindow.
 */
#pragma once

#include "ledger/ui/entrylistwindow.h"

// "财务收入"
class Tincome_frm final : public EntryListWindow
{
    Q_OBJECT
public:
    explicit Tincome_frm(AppContext &context, QWidget *parent = nullptr)
        : EntryListWindow(context, EntryKind::Income, parent)
    {
    }
};
