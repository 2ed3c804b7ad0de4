#pragma once

#include "billimport/billimporter.h"
#include "data/result.h"

#include <QSet>
#include <QString>
#include <QStringList>

class AppContext;

// Finds the purchase each refund row of a preview gives money back for. First by order
// number: the services number a refund after its purchase, with a suffix ("<order>_<n>",
// "<order>*<n>"). Else by the same counterparty, an amount no larger than what is left of
// the purchase, made within 180 days before the refund; the purchase that is left exactly
// the refund's amount first, then the latest. A purchase of the same bill is netted in the
// preview; one imported earlier is found through what imports remember, and only among the
// logged-in account's entries. A purchase booked net of a refund its status told of (WeChat's
// 已退款(￥5.00)) takes that refund's own row, when it comes, without being reduced again.
namespace RefundMatcher {

inline constexpr int windowDays = 180;

// Sets each open refund row's target and reason, and what the purchases of the bill keep;
// imported: the order numbers of the bill's source imported before. Refunds are matched in
// the order they happened, so partial ones add up. A refund whose number names a purchase
// is never put on another.
Result<> match(AppContext &context, ImportPreview &preview, const QSet<QString> &imported);

// The order numbers of the purchase a refund's number names, nearest first; none when the
// number carries no suffix.
QStringList purchaseOrders(const QString &refundOrder);

} // namespace RefundMatcher
