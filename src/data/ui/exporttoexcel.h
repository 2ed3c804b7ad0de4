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

// prefix followed by today's date in the locale's short format, with the characters a file
// name cannot hold replaced by "-".
QString withTodaysDate(const QString &prefix);

// Asks for the file to save to, proposing proposedPath. The extension (such as "xlsx") is
// added when the chosen name lacks it; a file of the completed name that exists already is
// only replaced after the user agrees. Empty when the user cancelled.
QString chooseFileToSave(const QString &title, const QString &proposedPath,
                         const QString &filter, const QString &extension);

// The folder the export and chart-image dialogs start in: the session's export folder, else
// the setting [exportDate] excelFileDir, else exportdata in the program folder. It is
// created when missing.
QString startFolder(const AppContext &context);
} // namespace SpreadsheetExport
