#include "analysis/ui/analysisgrid.h"

#include "data/ui/datagrid.h"
#include "data/ui/sqlrowsmodel.h"

#include <QHeaderView>

DataGrid *AnalysisGrid::create(SqlRowsModel *rows,
                               const QList<AnalysisWindowSetup::Column> &columns,
                               QWidget *parent)
{
    QStringList fields;
    for (const AnalysisWindowSetup::Column &column : columns) {
        fields << column.field;
        rows->setTitle(column.field, column.title);
    }
    rows->setShownColumns(fields);

    auto *shown = new AnalysisTableModel(rows, parent);
    for (int i = 0; i < columns.size(); ++i)
        shown->setFormat(i, columns[i].format);

    auto *grid = new DataGrid(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setModel(shown);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line of the grid's font and a margin: a fixed pixel height cut Chinese text in big fonts.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setSectionsMovable(false);
    // The columns are known once a statement ran, and a reset of the rows resets the widths.
    QList<int> widths;
    for (const AnalysisWindowSetup::Column &column : columns)
        widths << column.width;
    QObject::connect(shown, &QAbstractItemModel::modelReset, grid, [grid, widths] {
        for (int i = 0; i < widths.size(); ++i)
            grid->setColumnWidth(i, widths[i]);
    });
    return grid;
}
