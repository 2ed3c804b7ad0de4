#pragma once

#include <QCoreApplication>

// The translation context of the overview folder: its texts group together in Qt Linguist.
struct OverviewTr
{
    Q_DECLARE_TR_FUNCTIONS(Overview)
};
