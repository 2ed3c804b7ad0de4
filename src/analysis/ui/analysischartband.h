#pragma once

#include "data/ui/hotspotsplitter.h"

class IniFile;
class QTimer;

// The chart above the grid of an analysis window, on a splitter: dragging it sets the
// chart's height, which the settings file keeps per kind of window; its hot spot folds the
// chart to a strip and opens it again to that height.
class AnalysisChartBand : public HotSpotSplitter
{
    Q_OBJECT
public:
    static constexpr int openHeight = 270; // until the user drags it to another
    static constexpr int foldedHeight = 10;
    // Lower than this a dragged height is not kept: the chart would show little but its title.
    static constexpr int leastKeptHeight = 120;

    AnalysisChartBand(QWidget *chart, QWidget *grid, QWidget *parent = nullptr);
    ~AnalysisChartBand() override;

    // Opens the chart at the height kept under [chartBand] key, and keeps each height the
    // user drags it to there.
    void keepHeightIn(const IniFile &settings, const QString &key);

    bool isCollapsed() const { return m_collapsed; }
    int chartHeight() const;
    // Folds an open chart, opens a folded one.
    void toggle();

private:
    void storeHeight();

    QWidget *m_panel;
    bool m_collapsed = false;
    int m_openHeight = openHeight;
    const IniFile *m_settings = nullptr;
    QString m_key;
    QTimer *m_storeTimer = nullptr;
};
