#pragma once

#include "data/sqlstatement.h"

// The condition "booked on this category or on one of its own sub-categories". Codes are not
// compared as text patterns: ZC_10 must not select ZC_100 or its sub-category ZC_1001, nor the
// sub-categories a deleted parent left behind under a code that merely starts like it.
namespace CategoryCondition {

// " and (<column> = :code or <column> in (sub-categories of :code))", with the code bound
// under placeholders derived from `name` (so that two conditions can share a statement).
// Empty when the code is empty (no category filter).
SqlStatement forColumn(const QString &column, const QString &code,
                       const QString &name = QStringLiteral("itemCode"));

} // namespace CategoryCondition
