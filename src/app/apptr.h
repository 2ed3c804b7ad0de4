#pragma once

#include <QCoreApplication>

// The translation context of the app folder: its texts group together in Qt Linguist.
struct AppTr
{
    Q_DECLARE_TR_FUNCTIONS(App)
};
