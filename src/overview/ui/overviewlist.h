#pragma once

#include <QTableWidget>

class QLabel;

// A short read-only list of one block of the overview (what is coming, the purses, the latest
// entries): whole rows, amounts right-aligned, a line that says what to do while it is
// empty. A click on a row with a key asks for what the key names.
class OverviewList : public QTableWidget
{
    Q_OBJECT
public:
    struct Column
    {
        QString caption;
        bool amount = false;  // right-aligned
        bool stretch = false; // takes the room left: names and remarks are cut, not amounts
    };
    struct Row
    {
        QStringList texts;
        QString key; // empty: the row leads nowhere
        QString toolTip = QString();
    };

    OverviewList(const QList<Column> &columns, const QString &emptyText, QWidget *parent = nullptr);

    void show(const QList<Row> &rows);
    QString keyOf(int row) const;
    QString emptyText() const;

signals:
    void rowClicked(const QString &key);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<Column> m_columns;
    QLabel *m_empty;
};
