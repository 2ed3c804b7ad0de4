#pragma once

#include "overview/monthoverview.h"

#include <QChartView>
#include <QWidget>

class QLabel;

// "钱花在哪": the month's largest categories as bars on the charts' ground, largest on top,
// each with its name before and its amount after the bar, none of them ever cut. A click on a
// bar's row asks for that category's entries.
class CategoryBars : public QWidget
{
    Q_OBJECT
public:
    explicit CategoryBars(QWidget *parent = nullptr);

    void show(const QList<CategoryShare> &shares);
    const QList<CategoryShare> &shares() const { return m_shares; }
    // Name and amount of each bar, top to bottom.
    QStringList labels() const;
    // Where the row of a bar lies, for the mouse.
    QRect rowRect(int row) const;
    QSize minimumSizeHint() const override;

signals:
    void categoryClicked(const CategoryShare &share);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int rowAt(const QPoint &position) const;
    QRect plotRect() const;

    QList<CategoryShare> m_shares; // largest first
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
