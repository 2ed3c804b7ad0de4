#include "analysis/ui/analysischartband.h"

#include "data/ui/viewoperations.h"

#include <QVBoxLayout>

AnalysisChartBand::AnalysisChartBand(QWidget *chart, QWidget *grid, QWidget *parent)
    : HotSpotSplitter(Qt::Vertical, parent), m_panel(new QWidget(this))
{
    setObjectName(QStringLiteral("RzSplitter1"));
    setToolTip(tr("点击收拢"));
    // A chart keeps itself at least as high as its title and axes need; folded to a strip,
    // the panel around it cuts it off instead.
    m_panel->setObjectName(QStringLiteral("CoolBar1"));
    m_panel->setMinimumHeight(1);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart);
    addWidget(m_panel);
    addWidget(grid);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({openHeight, 10000});
    connect(this, &HotSpotSplitter::hotSpotClicked, this, &AnalysisChartBand::toggle);
}

void AnalysisChartBand::toggle()
{
    m_collapsed = ViewOperations::splitterControler(
        m_panel, m_collapsed, m_collapsed ? openHeight : foldedHeight, this);
}
