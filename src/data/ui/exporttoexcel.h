#pragma once

#include <QString>

class AppContext;
class QAbstractItemModel;
class QProgressBar;
class QTableView;

// Saves what a grid shows as an .xlsx workbook: asks first, draws the "WJ" file number when
// the save dialog opens, shows progress, and offers to open the saved workbook.
// The columns are those the view shows (hidden columns left out), in the view's order, with
// the model's header titles; each cell as the model hands it under ExportValue::role (a
// number, a date), else as the text the grid shows. Total rows are left to the spreadsheet.
namespace SpreadsheetExport {
void ExportToExcel(AppContext &context, const QTableView &view, const QString &fileNamePrefix,
                   QProgressBar *progress);

// prefix followed by today's date in the locale's short format, with the characters a file
// name cannot hold replaced by "-".
QString withTodaysDate(const QString &prefix);

// Asks for the file to save to, proposing proposedPath. A chosen name that ends in none of
// the extensions (such as "xlsx") gets the first; a file of the completed name that exists
// already is only replaced after the user agrees. Empty when the user cancelled.
QString chooseFileToSave(const QString &title, const QString &proposedPath,
                         const QString &filter, const QStringList &extensions);

// The folder the export and chart-image dialogs start in: the session's export folder, else
// the setting [exportDate] excelFileDir, else exportdata in the program folder. It is
// created when missing.
QString startFolder(const AppContext &context);
} // namespace SpreadsheetExport
