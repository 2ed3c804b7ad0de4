#pragma once

#include <QString>
#include <QStringList>

class AppContext;
class QComboBox;

// Fills drop-down lists: ranked categories and members, lists from a fixed statement, and
// fixed entries such as "全部".
namespace ComboBoxFill {

// Replaces the entries (see PickList::names), selects the first and mirrors it in the tool
// tip. A database failure is reported and leaves the list empty.
void SetDataToComboBox(const AppContext &context, const QString &type, const QString &dialogCode,
                       QComboBox *list, const QString &statement, const QString &parentCode,
                       const QString &accountName);

// Adds texts[0..lastIndex] (keep == 0 clears first) at the end (position -1) or at a
// position, then selects the entry equal to selection (none when it is not in the list).
void constDataToCombobox(int keep, int position, QComboBox *list, const QString &selection,
                         int lastIndex, const QStringList &texts);

} // namespace ComboBoxFill
