#pragma once

#include <QCoreApplication>

// The translation context of the purse folder: its texts group together in Qt Linguist.
struct PurseTr
{
    Q_DECLARE_TR_FUNCTIONS(Purse)
};
