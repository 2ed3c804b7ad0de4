#pragma once

#include <QCoreApplication>

// The translation context of the warning folder: its texts group together in Qt Linguist.
struct WarningTr
{
    Q_DECLARE_TR_FUNCTIONS(Warning)
};
