#pragma once

#include <QList>
#include <QString>

#include <optional>

// The six data sets a migration can copy, in the order in which they are copied.
enum class DataSet { Income, Payout, Item, Family, Autoer, Warn };

namespace DataSets {

QList<DataSet> all();

// The word of the command line: income, payout, item, family, autoer, warn.
QString name(DataSet set);
std::optional<DataSet> fromName(const QString &name);

// The check box's caption, such as "财务收入数据".
QString caption(DataSet set);
// The progress texts while the set is copied and once it is done (none for categories, and
// none for warning rules, whose text closes every run).
QString runningText(DataSet set);
QString doneText(DataSet set);

} // namespace DataSets
