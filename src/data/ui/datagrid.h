#pragma once

#include <QTableView>

// The table every list and result window shows its rows in. A value cut off by the width of
// its column (a long remark, a 20-digit amount shown as "100000000…") is shown whole as the
// cell's tooltip; a value that fits gets none.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    // The whole text of the cell when its column cuts it off, else empty text.
    QString cutText(const QModelIndex &index) const;

protected:
    bool viewportEvent(QEvent *event) override;
};
