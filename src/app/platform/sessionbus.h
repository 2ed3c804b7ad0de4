#pragma once

#include <QString>

namespace SessionBus {
// Whether a program owns that name on the user's session bus; false without a bus.
bool hasService(const QString &name);
} // namespace SessionBus
