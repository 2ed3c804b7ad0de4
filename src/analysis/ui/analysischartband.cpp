#include "analysis/ui/analysischartband.h"

#include "data/inifile.h"
#include "data/ui/viewoperations.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString section = QStringLiteral("chartBand");
} // namespace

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

    // A drag moves the splitter many times; the file is written once it rests.
    m_storeTimer = new QTimer(this);
    m_storeTimer->setSingleShot(true);
    m_storeTimer->setInterval(400);
    connect(m_storeTimer, &QTimer::timeout, this, &AnalysisChartBand::storeHeight);
    connect(this, &QSplitter::splitterMoved, this, [this] {
        if (m_collapsed || chartHeight() < leastKeptHeight)
            return;
        m_openHeight = chartHeight();
        if (m_settings)
            m_storeTimer->start();
    });
}

AnalysisChartBand::~AnalysisChartBand()
{
    // A height dragged just before the window closed is kept all the same.
    if (m_storeTimer->isActive())
        storeHeight();
}

void AnalysisChartBand::keepHeightIn(const IniFile &settings, const QString &key)
{
    m_settings = &settings;
    m_key = key;
    const int kept = settings.readInt(section, key, openHeight);
    // A height from another screen may not fit this one; the window's layout shrinks it.
    m_openHeight = kept >= leastKeptHeight && kept <= 4000 ? kept : openHeight;
    if (!m_collapsed)
        setSizes({m_openHeight, 10000});
}

int AnalysisChartBand::chartHeight() const
{
    return sizes().value(0);
}

void AnalysisChartBand::storeHeight()
{
    if (m_settings)
        m_settings->setIniValue(section, m_key, QString::number(m_openHeight));
}

void AnalysisChartBand::toggle()
{
    m_collapsed = ViewOperations::splitterControler(
        m_panel, m_collapsed, m_collapsed ? m_openHeight : foldedHeight, this);
}
