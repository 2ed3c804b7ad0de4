#pragma once

#include <QList>
#include <QString>

// The amount axis of an analysis chart: a range that starts and ends on round numbers, ticks
// a round step apart, and tick labels written as people write sums ("15,000", "1.5万",
// "2亿"), all of one axis in the same unit.
class AxisScale
{
public:
    // The range holds low and high (and 0, so that bars and lines stand on the zero line)
    // with at most mostTicks ticks. A range without extent (nothing booked) reads 0 to 100.
    static AxisScale of(double low, double high, int mostTicks = 6);

    double min() const { return m_min; }
    double max() const { return m_max; }
    double step() const { return m_step; }
    // min, min + step, … max.
    QList<double> ticks() const;
    // The tick's label in the unit the step calls for.
    QString label(double tick) const;

private:
    AxisScale(double min, double max, double step);

    double m_min = 0;
    double m_max = 100;
    double m_step = 20;
    double m_unit = 1;  // 1, 1e4 (万) or 1e8 (亿)
    int m_decimals = 0; // digits after the point that the step in that unit needs
};
