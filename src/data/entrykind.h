#pragma once

#include <QString>

#include <optional>

// Expenses and incomes are kept in twin tables and shown by twin windows; everything that
// tells the two apart is derived from this kind.
enum class EntryKind { Payout, Income };

namespace EntryKinds {

// Column and table prefix: "payout" / "income" (t_payout.payout_no …).
QString prefix(EntryKind kind);
// Sequence of entry numbers and category type: "ZC" / "SR".
QString typeCode(EntryKind kind);
// The word put before labels and report lines: "支出" / "收入".
QString word(EntryKind kind);
// Usage-hit code of the entry dialog: "4" / "3".
QString entryDialogCode(EntryKind kind);
// Catalogue key of the list window's statement.
QString displayKey(EntryKind kind);
// Code written for a category name that matches no category: "ZC_-1" / "SR_-1".
QString unknownCategory(EntryKind kind);
// The kind of a category type, none for any other type.
std::optional<EntryKind> fromTypeCode(const QString &typeCode);

} // namespace EntryKinds
