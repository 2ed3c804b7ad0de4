#pragma once

#include <QString>

class AppContext;
class QAbstractItemModel;
class QProgressBar;
class QTableView;

// Saves what a grid shows as an .xlsx workbook: asks first, draws the "WJ" file number when
// the save dialog opens, shows progress, and offers to open the saved workbook.
// The columns are those the view shows (hidden columns left out), in the view's order, with
// the model's header titles.
namespace SpreadsheetExport {
void ExportToExcel(AppContext &context, const QTableView &view, const QString &fileNamePrefix,
                   QProgressBar *progress);
} // namespace SpreadsheetExport
