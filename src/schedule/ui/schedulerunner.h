#pragma once

class AppContext;

// Runs the scheduled tasks on the user's behalf: a catch-up of more than a month's entries is
// shown first and written only when the user agrees, and what failed is told once per failure.
namespace ScheduleRunner {
// The entry tasks ("JH_01") of the logged-in account. False when nothing was due: nothing
// written, postponed or failed. entriesWritten, when given, receives how many were written.
bool runEntryTasks(AppContext &context, int *entriesWritten = nullptr);
// The automatic backup ("JH_02"), at exit. False when it failed.
bool runBackupTask(AppContext &context);
} // namespace ScheduleRunner
