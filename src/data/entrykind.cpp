/*
 * Maps each EntryKind to the texts and codes that tell expenses from incomes. Each function tests
 * for Payout and gives the Income text otherwise. fromTypeCode is the reverse of typeCode and is
 * built on it.
 */
#include "data/entrykind.h"

#include <QCoreApplication>

QString EntryKinds::prefix(EntryKind kind)
{
    return kind == EntryKind::Payout ? QStringLiteral("payout") : QStringLiteral("income");
}

QString EntryKinds::typeCode(EntryKind kind)
{
    return kind == EntryKind::Payout ? QStringLiteral("ZC") : QStringLiteral("SR");
}

QString EntryKinds::word(EntryKind kind)
{
    return kind == EntryKind::Payout ? QCoreApplication::translate("EntryKinds", "支出")
                                     : QCoreApplication::translate("EntryKinds", "收入");
}

QString EntryKinds::entryDialogCode(EntryKind kind)
{
    return kind == EntryKind::Payout ? QStringLiteral("4") : QStringLiteral("3");
}

QString EntryKinds::displayKey(EntryKind kind)
{
    return kind == EntryKind::Payout ? QStringLiteral("payoutDisplay")
                                     : QStringLiteral("incomeDisplay");
}

QString EntryKinds::unknownCategory(EntryKind kind)
{
    // Built from typeCode rather than written out, so the two cannot drift apart.
    return typeCode(kind) + QStringLiteral("_-1");
}

std::optional<EntryKind> EntryKinds::fromTypeCode(const QString &typeCode)
{
    // Compares against typeCode itself, so the reverse map always matches the forward one; the
    // test is case-sensitive, so "zc" gives none.
    for (const EntryKind kind : {EntryKind::Payout, EntryKind::Income}) {
        if (typeCode == EntryKinds::typeCode(kind))
            return kind;
    }
    return std::nullopt;
}
