#pragma once

#include <QCoreApplication>

// The translation context of the ledger folder: its texts group together in Qt Linguist.
struct LedgerTr
{
    Q_DECLARE_TR_FUNCTIONS(Ledger)
};
