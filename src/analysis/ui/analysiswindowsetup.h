#pragma once

#include "analysis/analysisdimension.h"
#include "analysis/ui/analysistablemodel.h"
#include "data/entrykind.h"

#include <QList>
#include <QString>

// What tells the analysis windows apart besides their statement: class name, caption, chart
// title, grid columns and the prefixes of the files they propose.
struct AnalysisWindowSetup
{
    struct Column
    {
        QString field;
        QString title;
        AnalysisTableModel::Format format = AnalysisTableModel::Format::Text;
        int width = 100;
    };

    EntryKind kind = EntryKind::Payout;
    AnalysisDimension dimension = AnalysisDimension::ByDate;
    QString className;
    QString caption;
    QString chartTitle; // empty: the window has no chart
    QList<Column> columns;
    QString exportPrefix;
    QString chartPrefix;

    bool hasChart() const { return !chartTitle.isEmpty(); }

    static AnalysisWindowSetup of(EntryKind kind, AnalysisDimension dimension);
};
