#pragma once

#include <QCoreApplication>

// The translation context of the billimport folder: its texts group together in Qt Linguist.
struct BillImportTr
{
    Q_DECLARE_TR_FUNCTIONS(BillImport)
};
