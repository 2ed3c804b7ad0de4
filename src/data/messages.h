#pragma once

#include <QString>

// Texts shared by many operations.
namespace Messages {
inline QString systemTitle() { return QStringLiteral("系统提示"); }
inline QString databaseError() { return QStringLiteral("数据库异常！请联系软件开发者"); }
} // namespace Messages
