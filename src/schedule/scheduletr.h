#pragma once

#include <QCoreApplication>

// The translation context of the schedule folder: its texts group together in Qt Linguist.
struct ScheduleTr
{
    Q_DECLARE_TR_FUNCTIONS(Schedule)
};
