#pragma once

#include <QCoreApplication>

// The translation context of the upgrader folder: its texts group together in Qt Linguist.
struct UpgraderTr
{
    Q_DECLARE_TR_FUNCTIONS(Upgrader)
};
