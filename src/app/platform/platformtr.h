#pragma once

#include <QCoreApplication>

// The translation context of the desktop stand-ins: their texts group together in Qt Linguist.
struct PlatformTr
{
    Q_DECLARE_TR_FUNCTIONS(Platform)
};
