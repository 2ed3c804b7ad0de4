#pragma once

#include "analysis/ui/analysiswindowsetup.h"

#include <QList>

class DataGrid;
class QWidget;
class SqlRowsModel;

namespace AnalysisGrid {
// The grid (DBGrid1) over an analysis window's result rows: the given columns with their
// titles and widths, amounts right-aligned.
DataGrid *create(SqlRowsModel *rows, const QList<AnalysisWindowSetup::Column> &columns,
                 QWidget *parent);
} // namespace AnalysisGrid
