#pragma once

#include "analysis/analysisfilter.h"
#include "data/result.h"

#include <QWidget>

class AnalysisQuery;
class QComboBox;
class QSpinBox;

// The filter bar of the analysis windows: start and end year and month, big and small
// category, member, each list ending in "全部".
class AnalysisFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit AnalysisFilterBar(const AnalysisQuery &query, QWidget *parent = nullptr);

    // Fills the lists afresh and shows the filter; a name not in its list leaves that list
    // without a selection.
    void fill(const AnalysisFilter &filter);
    AnalysisFilter filter() const;

private:
    // The small categories of the big one just picked, with "全部" selected.
    void bigPicked();
    static void fillList(QComboBox *list, const Result<QStringList> &names,
                         const QString &selection);

    const AnalysisQuery &m_query;
    QSpinBox *m_beginYear = nullptr;
    QComboBox *m_beginMonth = nullptr;
    QSpinBox *m_endYear = nullptr;
    QComboBox *m_endMonth = nullptr;
    QComboBox *m_big = nullptr;
    QComboBox *m_small = nullptr;
    QComboBox *m_member = nullptr;
};
