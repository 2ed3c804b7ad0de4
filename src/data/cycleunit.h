#pragma once

#include <QString>

// The period units of warning rules and scheduled tasks (t_sys_item rows of type "ZQ").
namespace CycleUnit {
inline QString day() { return QStringLiteral("ZQ_01"); }
inline QString week() { return QStringLiteral("ZQ_02"); }
inline QString month() { return QStringLiteral("ZQ_03"); }
} // namespace CycleUnit
