#pragma once

#include <QCoreApplication>

// The translation context of the data folder: its texts group together in Qt Linguist.
struct DataTr
{
    Q_DECLARE_TR_FUNCTIONS(Data)
};
