#pragma once

#include "data/sqlstatement.h"
#include "query/entryquery.h"

#include <QStringList>

class TestHome;

// Entries of two accounts over the turn of the year, categories whose codes share their
// beginnings (ZC_10 / ZC_100), a small category name used under two parents, members and
// remarks holding %, _ and '.
namespace QueryFixture {

inline const QString all = QStringLiteral("全部");

void addCategories(TestHome &home);
void addEntries(TestHome &home);
QStringList firstColumn(TestHome &home, const SqlStatement &statement);
// 2025-12-01 to 2026-06-30, no amounts, every member, no keyword.
EntryQuery::Conditions wide(const QString &big = all, const QString &small = all);

} // namespace QueryFixture
