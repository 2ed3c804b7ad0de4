/*
 * The expense query window: the shared query window fixed to the payout kind.
 */
#pragma once

#include "query/ui/entryquerywindow.h"

// "财务支出查询"
class Tpayout_qry_frm final : public EntryQueryWindow
{
    Q_OBJECT
public:
    explicit Tpayout_qry_frm(AppContext &context, QWidget *parent = nullptr)
        : EntryQueryWindow(context, EntryKind::Payout, parent)
    {
    }
};
