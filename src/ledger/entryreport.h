#pragma once

#include <QString>

class EntryListModel;

// The plain-text report of a list: the entries grouped by day under a dashed day header,
// each entry as a block of labelled lines, the kind word ("支出" / "收入") before the labels.
namespace EntryReport {
QString build(const EntryListModel &model, const QString &kindWord);
} // namespace EntryReport
