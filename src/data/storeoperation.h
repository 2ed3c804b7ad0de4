#pragma once

// What a store operation does to its table's row.
enum class StoreOperation { Insert, Update, Delete };
