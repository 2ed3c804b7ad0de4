#pragma once

// How hard a new password hash is to compute. The programs always use the interactive cost;
// only the test programs lower it, so that the hundreds of throw-away ledgers they make do not
// each pay a full Argon2 hash they do not test. A check keeps this header out of src/.
namespace PasswordHashCost {
enum class Level { Interactive, MinimalForTests };
void set(Level level);
Level current();
} // namespace PasswordHashCost
