/*
 * Maps each PurseKind to its stored code and its translatable name through one table, whose row
 * order is also the order all() returns. A lookup by kind falls back to the last row, and a lookup
 * by code gives nothing when no row matches.
 */
#include "purse/pursekind.h"

#include "purse/pursetr.h"

#include <iterator>

namespace {

struct KindRow
{
    PurseKind kind;
    const char *code;
    const char *text;
};

// The order purse lists offer the kinds in.
constexpr KindRow kindRows[] = {
    {PurseKind::Cash, "XJ", QT_TRANSLATE_NOOP("Purse", "现金")},
    {PurseKind::DebitCard, "CXK", QT_TRANSLATE_NOOP("Purse", "储蓄卡")},
    {PurseKind::CreditCard, "XYK", QT_TRANSLATE_NOOP("Purse", "信用卡")},
    {PurseKind::Alipay, "ZFB", QT_TRANSLATE_NOOP("Purse", "支付宝")},
    {PurseKind::WeChat, "WX", QT_TRANSLATE_NOOP("Purse", "微信")},
    {PurseKind::Other, "QT", QT_TRANSLATE_NOOP("Purse", "其他")},
};

const KindRow &rowOf(PurseKind kind)
{
    for (const KindRow &row : kindRows) {
        if (row.kind == kind)
            return row;
    }
    // A kind with no row gets the last row, Other, so code() and text() still return a value.
    return kindRows[std::size(kindRows) - 1];
}

} // namespace

QList<PurseKind> PurseKinds::all()
{
    QList<PurseKind> kinds;
    for (const KindRow &row : kindRows)
        kinds.append(row.kind);
    return kinds;
}

QString PurseKinds::code(PurseKind kind)
{
    return QString::fromLatin1(rowOf(kind).code);
}

QString PurseKinds::text(PurseKind kind)
{
    return PurseTr::tr(rowOf(kind).text);
}

std::optional<PurseKind> PurseKinds::fromCode(const QString &code)
{
    for (const KindRow &row : kindRows) {
        // The comparison is exact and case-sensitive, so "xj" matches no row and gives
        // std::nullopt.
        if (code == QLatin1String(row.code))
            return row.kind;
    }
    return std::nullopt;
}
