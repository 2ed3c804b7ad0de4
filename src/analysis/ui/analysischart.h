#pragma once

#include <QChartView>
#include <QList>
#include <QStringList>

// The chart of an analysis window: a red line over months, or a pie whose slices are marked
// with their names and percentages, under the window's title on a sky-blue ground. The mouse
// changes nothing in it.
class AnalysisChart : public QChartView
{
    Q_OBJECT
public:
    explicit AnalysisChart(const QString &title, QWidget *parent = nullptr);

    // One point per label (a month), in order; an empty total counts as 0. No labels, no line.
    void showLine(const QStringList &labels, const QList<double> &values);
    // One slice per label with a positive value, marked "name 12.50%"; large and small
    // slices take turns.
    void showPie(const QStringList &labels, const QList<double> &values);

private:
    void clear();
};
