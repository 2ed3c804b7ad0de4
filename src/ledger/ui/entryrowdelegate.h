#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Row colours of the entry grids: the current row blue, the entries typed today in the
// configured colour, every other row in the grid's normal colours.
class EntryRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit EntryRowDelegate(QAbstractItemView *view);

    void setTodayColor(const QColor &colour) { m_today = colour; }
    QColor todayColor() const { return m_today; }

    static QColor currentRowColor() { return QColor(0, 0, 255); }

    // Every cell of these grids is one line of text without icon or check box. Drawn here
    // directly it is measured and shaped once; the style's item drawing lays it out again
    // for its size and for its text.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
    QColor m_today;
};
