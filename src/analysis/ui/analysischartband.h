#pragma once

#include "data/ui/hotspotsplitter.h"

// The chart above the grid of an analysis window, on a splitter whose hot spot folds the
// chart to a strip and opens it again.
class AnalysisChartBand : public HotSpotSplitter
{
    Q_OBJECT
public:
    static constexpr int openHeight = 270;
    static constexpr int foldedHeight = 10;

    AnalysisChartBand(QWidget *chart, QWidget *grid, QWidget *parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    // Folds an open chart, opens a folded one.
    void toggle();

private:
    QWidget *m_panel;
    bool m_collapsed = false;
};
