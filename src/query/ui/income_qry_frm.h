/*
 * The income query window: the shared query window fixed to the income kind.
 */
#pragma once

#include "query/ui/entryquerywindow.h"

// "财务收入查询"
class Tincome_qry_frm final : public EntryQueryWindow
{
    Q_OBJECT
public:
    explicit Tincome_qry_frm(AppContext &context, QWidget *parent = nullptr)
        : EntryQueryWindow(context, EntryKind::Income, parent)
    {
    }
};
