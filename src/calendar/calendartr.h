#pragma once

#include <QCoreApplication>

// The translation context of the calendar folder: its texts group together in Qt Linguist.
struct CalendarTr
{
    Q_DECLARE_TR_FUNCTIONS(Calendar)
};
