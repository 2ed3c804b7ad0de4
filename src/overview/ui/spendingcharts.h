#pragma once

#include "overview/monthoverview.h"

#include <QChartView>

class QLabel;

// "钱花在哪": the month's largest categories as bars, largest on top, each named with its
// amount. A click on a bar asks for that category's entries.
class CategoryBarsChart : public QChartView
{
    Q_OBJECT
public:
    explicit CategoryBarsChart(QWidget *parent = nullptr);

    void show(const QList<CategoryShare> &shares);
    const QList<CategoryShare> &shares() const { return m_shares; }
    // The axis labels, top to bottom.
    QStringList labels() const;

signals:
    void categoryClicked(const CategoryShare &share);

private:
    QList<CategoryShare> m_shares; // largest first
    QLabel *m_empty;
};

// "近30天": the spending of each of the last 30 days as columns, and their daily average as a
// dashed line.
class DailySpendingChart : public QChartView
{
    Q_OBJECT
public:
    explicit DailySpendingChart(QWidget *parent = nullptr);

    void show(const QList<DaySpending> &days, double average);

private:
    QLabel *m_empty;
};
