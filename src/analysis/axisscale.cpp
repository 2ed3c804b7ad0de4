#include "analysis/axisscale.h"

#include "analysis/analysistr.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The smallest of 1, 2, 2.5, 5 times a power of ten that is at least rough.
double roundStep(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= rough * (1 - 1e-9))
            return factor * power;
    }
    return 10 * power;
}

// Digits after the point that multiples of step need (0.25 needs 2, 5000 none).
int decimalsOf(double step)
{
    for (int decimals = 0; decimals < 6; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    return 6;
}

} // namespace

AxisScale::AxisScale(double min, double max, double step) : m_min(min), m_max(max), m_step(step)
{
    // Steps of half a unit and more read in that unit ("0.5万", "1万", "1.5万"); finer
    // ones in grouped digits ("2,000", "4,000"), as people write such sums.
    if (step >= 5e7)
        m_unit = 1e8;
    else if (step >= 5e3)
        m_unit = 1e4;
    m_decimals = decimalsOf(step / m_unit);
}

AxisScale AxisScale::of(double low, double high, int mostTicks)
{
    if (!std::isfinite(low) || !std::isfinite(high))
        low = high = 0;
    low = std::min({low, high, 0.0});
    high = std::max({low, high, 0.0});
    if (high - low <= 0)
        high = low + 100;
    const double step = roundStep((high - low) / std::max(1, mostTicks - 1));
    const double min = std::floor(low / step + 1e-9) * step;
    const double max = std::ceil(high / step - 1e-9) * step;
    return AxisScale(min, max, step);
}

QList<double> AxisScale::ticks() const
{
    QList<double> ticks;
    const int count = int(std::lround((m_max - m_min) / m_step));
    for (int i = 0; i <= count; ++i) {
        const double tick = m_min + i * m_step;
        // 0 exactly, not -1e-13 after the additions.
        ticks << (std::abs(tick) < m_step * 1e-9 ? 0.0 : tick);
    }
    return ticks;
}

QString AxisScale::label(double tick) const
{
    if (std::abs(tick) < m_step * 1e-9)
        return QStringLiteral("0");
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    QString text = grouped.toString(tick / m_unit, 'f', m_decimals);
    // "1.50万" reads "1.5万": each tick only as many digits as it needs.
    if (m_decimals > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (m_unit == 1e8)
        return text + AnalysisTr::tr("亿");
    if (m_unit == 1e4)
        return text + AnalysisTr::tr("万");
    return text;
}
