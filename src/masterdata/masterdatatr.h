#pragma once

#include <QCoreApplication>

// The translation context of the masterdata folder: its texts group together in Qt Linguist.
struct MasterDataTr
{
    Q_DECLARE_TR_FUNCTIONS(MasterData)
};
