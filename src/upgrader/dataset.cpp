/*
 * Keeps one table row per data set, holding its command-line name and three translatable texts,
 * and answers every DataSets query from that table. Rows are found by using the enum's value as an
 * index, so kTexts must list the sets in the enum's order, one row each. all() returns the sets in
 * table order. An empty text stands for none and yields an empty QString rather than a
 * translation.
 */
#include "upgrader/dataset.h"

#include "upgrader/upgradertr.h"

#include <QCoreApplication>

namespace {

struct Texts
{
    DataSet set;
    const char *name;
    const char *caption;
    const char *running;
    const char *done;
};

// QT_TRANSLATE_NOOP only marks the texts for extraction under the DataSets context; translated()
// translates them when they are asked for. Item and Warn have an empty done text.
const Texts kTexts[] = {
    {DataSet::Income, "income", QT_TRANSLATE_NOOP("DataSets", "财务收入数据"),
     QT_TRANSLATE_NOOP("DataSets", "正在迁升财务收入数据"),
     QT_TRANSLATE_NOOP("DataSets", "完成迁升财务收入数据")},
    {DataSet::Payout, "payout", QT_TRANSLATE_NOOP("DataSets", "财务支出数据"),
     QT_TRANSLATE_NOOP("DataSets", "正在迁升财务支出数据"),
     QT_TRANSLATE_NOOP("DataSets", "完成迁升财务支出数据")},
    {DataSet::Item, "item", QT_TRANSLATE_NOOP("DataSets", "科目数据"),
     QT_TRANSLATE_NOOP("DataSets", "正在迁升财务科目数据"), ""},
    {DataSet::Family, "family", QT_TRANSLATE_NOOP("DataSets", "家庭成员数据"),
     QT_TRANSLATE_NOOP("DataSets", "正在迁升财务成员数据"),
     QT_TRANSLATE_NOOP("DataSets", "完成迁升财务成员数据")},
    {DataSet::Autoer, "autoer", QT_TRANSLATE_NOOP("DataSets", "自动录入设置数据"),
     QT_TRANSLATE_NOOP("DataSets", "正在迁升自动录入设置数据"),
     QT_TRANSLATE_NOOP("DataSets", "完成迁升自动录入设置数据")},
    {DataSet::Warn, "warn", QT_TRANSLATE_NOOP("DataSets", "财务预警设置数据"),
     QT_TRANSLATE_NOOP("DataSets", "正在迁升财务预警设置数据"),
     ""},
};

const Texts &textsOf(DataSet set)
{
    // The index is right for each enumerator only while the table's rows follow the enum's order.
    return kTexts[int(set)];
}

QString translated(const char *text)
{
    // Testing the first character keeps an empty text from being translated and returns an empty
    // string for it.
    return *text ? UpgraderTr::tr(text) : QString();
}

} // namespace

namespace DataSets {

QList<DataSet> all()
{
    QList<DataSet> sets;
    for (const Texts &texts : kTexts)
        sets << texts.set;
    return sets;
}

QString name(DataSet set)
{
    return QString::fromLatin1(textsOf(set).name);
}

std::optional<DataSet> fromName(const QString &name)
{
    for (const Texts &texts : kTexts) {
        // Matching ignores case, so both Income and INCOME give DataSet::Income; a word that
        // matches no row gives nullopt.
        if (name.compare(QLatin1String(texts.name), Qt::CaseInsensitive) == 0)
            return texts.set;
    }
    return std::nullopt;
}

QString caption(DataSet set)
{
    return translated(textsOf(set).caption);
}

QString runningText(DataSet set)
{
    return translated(textsOf(set).running);
}

QString doneText(DataSet set)
{
    return translated(textsOf(set).done);
}

} // namespace DataSets
