/*
 * Builds the one-row filter bar of an analysis window and moves a filter in and out of it. The
 * span is entered in two year spin boxes and two month lists. Big category, small category and
 * member are chosen from name lists that `fill()` loads afresh from the query. `filter()` reads
 * every widget back into an `AnalysisFilter`. The small-category list depends on the big one: a
 * user's pick in the big list refills it for that name. The query is held by reference, so it has
 * to outlive the bar.
 */
#include "analysis/ui/analysisfilterbar.h"

#include "analysis/analysisquery.h"
#include "data/picklist.h"
#include "data/ui/prompt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

// A year outside this span can't be typed, and `setValue` clamps a filter year beyond it to the
// nearer end.
constexpr int lowestYear = 1899;
constexpr int highestYear = 2999;

QSpinBox *yearEdit(QWidget *owner, const QString &name)
{
    auto *edit = new QSpinBox(owner);
    edit->setObjectName(name);
    edit->setRange(lowestYear, highestYear);
    edit->setGroupSeparatorShown(false);
    edit->setMinimumWidth(70);
    return edit;
}

QComboBox *monthList(QWidget *owner, const QString &name)
{
    auto *list = new QComboBox(owner);
    list->setObjectName(name);
    // Item index is the month minus one: index 0 holds "1" and index 11 holds "12". `fill()` and
    // `filter()` both rely on that offset.
    for (int month = 1; month <= 12; ++month)
        list->addItem(QString::number(month));
    return list;
}

QComboBox *nameList(QWidget *owner, const QString &name)
{
    auto *list = new QComboBox(owner);
    list->setObjectName(name);
    list->setMinimumWidth(120);
    // The list widens to fit its longest name but is never narrower than 120 pixels.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

} // namespace

AnalysisFilterBar::AnalysisFilterBar(const AnalysisQuery &query, QWidget *parent)
    : QWidget(parent), m_query(query)
{
    m_beginYear = yearEdit(this, QStringLiteral("beginYear_edt"));
    m_beginMonth = monthList(this, QStringLiteral("begin_month_cmb"));
    m_endYear = yearEdit(this, QStringLiteral("endYear_edt"));
    m_endMonth = monthList(this, QStringLiteral("end_Month_cmb"));
    m_big = nameList(this, QStringLiteral("big_item_cmb"));
    m_small = nameList(this, QStringLiteral("item_cmb"));
    m_member = nameList(this, QStringLiteral("obj_cmb"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    // Adds an optional leading label, the field, then an optional trailing unit label; an empty
    // text means no label. The month fields therefore share the caption of the year before them
    // and carry only their unit.
    const auto add = [this, row](const QString &text, QWidget *field, const QString &after) {
        if (!text.isEmpty())
            row->addWidget(new QLabel(text, this));
        row->addWidget(field);
        if (!after.isEmpty())
            row->addWidget(new QLabel(after, this));
    };
    add(tr("开始月份："), m_beginYear, tr("年"));
    add(QString(), m_beginMonth, tr("月"));
    row->addSpacing(12);
    add(tr("截至月份："), m_endYear, tr("年"));
    add(QString(), m_endMonth, tr("月"));
    row->addSpacing(12);
    add(tr("科目大类："), m_big, QString());
    row->addSpacing(6);
    add(tr("科目小类："), m_small, QString());
    row->addSpacing(6);
    add(tr("发起人："), m_member, QString());
    row->addStretch(1);

    // `activated` fires only on a user's pick, not on `setCurrentIndex`, so `fill()` setting the
    // big list never refills the small one and never drops its selection.
    connect(m_big, &QComboBox::activated, this, &AnalysisFilterBar::bigPicked);
}

void AnalysisFilterBar::fillList(QComboBox *list, const Result<QStringList> &names,
                                 const QString &selection)
{
    // The list is rebuilt each time, so names added or removed since the last fill show up.
    list->clear();
    if (Prompt::instance().succeeded(names))
        list->addItems(*names);
    // The all-entries item is added after the names, even when the query failed and it ends up
    // alone. For names A and B the list reads A, B, then the all-entries item.
    list->addItem(PickList::allEntries());
    // `findText` gives -1 for a name that is not listed, which leaves the list unselected with an
    // empty `currentText()`.
    list->setCurrentIndex(list->findText(selection, Qt::MatchExactly));
}

void AnalysisFilterBar::fill(const AnalysisFilter &filter)
{
    m_beginYear->setValue(filter.beginYear);
    // The month 3 selects index 2.
    m_beginMonth->setCurrentIndex(filter.beginMonth - 1);
    m_endYear->setValue(filter.endYear);
    m_endMonth->setCurrentIndex(filter.endMonth - 1);
    fillList(m_big, m_query.bigNames(), filter.bigName);
    // Small names come for the filter's big name, not for the big list's text; the two differ when
    // that big name was not found.
    fillList(m_small, m_query.smallNames(filter.bigName), filter.smallName);
    fillList(m_member, m_query.memberNames(), filter.memberName);
}

void AnalysisFilterBar::bigPicked()
{
    // The selection goes back to the all-entries item, so a small category of the previous big one
    // never stays picked.
    fillList(m_small, m_query.smallNames(m_big->currentText()), PickList::allEntries());
}

AnalysisFilter AnalysisFilterBar::filter() const
{
    // Month indices turn back into months, index 0 giving 1. A name list without a selection gives
    // an empty name.
    return {m_beginYear->value(),   m_beginMonth->currentIndex() + 1,
            m_endYear->value(),     m_endMonth->currentIndex() + 1,
            m_big->currentText(),   m_small->currentText(),
            m_member->currentText()};
}
