#pragma once

#include <QList>
#include <QString>

#include <optional>

// What sort of money a purse holds. Stored as a short code, shown as its Chinese name.
enum class PurseKind { Cash, DebitCard, CreditCard, Alipay, WeChat, Other };

namespace PurseKinds {
QList<PurseKind> all();
QString code(PurseKind kind); // "XJ", "CXK", "XYK", "ZFB", "WX", "QT"
QString text(PurseKind kind); // "现金", "储蓄卡", "信用卡", "支付宝", "微信", "其他"
std::optional<PurseKind> fromCode(const QString &code);
} // namespace PurseKinds
