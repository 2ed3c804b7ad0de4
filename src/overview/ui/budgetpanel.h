#pragma once

#include "overview/monthoverview.h"

#include <QGroupBox>

class QLabel;
class QVBoxLayout;

// One warning rule's period as a bar: spending against the limit, green, orange above 80 %,
// red above the limit. A click asks for the rule.
class BudgetBar : public QWidget
{
    Q_OBJECT
public:
    BudgetBar(const BudgetLine &line, QWidget *parent = nullptr);

    const BudgetLine &line() const { return m_line; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static QColor colourOf(BudgetLine::State state);

signals:
    void clicked(const QString &ruleNumber);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    BudgetLine m_line;
};

// "预算": a bar per warning rule of the account, or the way to set up the first one.
class BudgetPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit BudgetPanel(QWidget *parent = nullptr);

    void show(const QList<BudgetLine> &lines);
    QList<BudgetBar *> bars() const { return m_barList; }

signals:
    void ruleClicked(const QString &ruleNumber);
    void setUpRequested();

private:
    QVBoxLayout *m_bars;
    QLabel *m_empty;
    QList<BudgetBar *> m_barList;
};
