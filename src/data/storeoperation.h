#pragma once

#include <QString>

#include <optional>

// What a store operation does to its table's row.
enum class StoreOperation { Insert, Update, Delete };

namespace StoreOperations {

// The operation of a text operation code: "0" insert, "1" update, "2" delete; none for any
// other text, which does nothing.
inline std::optional<StoreOperation> fromCode(const QString &code)
{
    if (code == QLatin1String("0"))
        return StoreOperation::Insert;
    if (code == QLatin1String("1"))
        return StoreOperation::Update;
    if (code == QLatin1String("2"))
        return StoreOperation::Delete;
    return std::nullopt;
}

} // namespace StoreOperations
