#pragma once

#include "data/entrykind.h"
#include "data/ui/childwindow.h"

class EntryListView;

// The ledger list window of one kind ("财务支出" / "财务收入"): the entries of the display
// period, newest first, from which entries are added, edited, deleted, copied and exported.
class EntryListWindow : public ChildWindow
{
    Q_OBJECT
public:
    EntryListWindow(AppContext &context, EntryKind kind, QWidget *parent = nullptr);

    void init() override;
    EntryListView *view() const { return m_view; }

private:
    EntryKind m_kind;
    EntryListView *m_view = nullptr;
};
