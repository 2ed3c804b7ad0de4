#pragma once

#include <QString>

class AppContext;
class QWidget;

// "导入账单" from the menu or the expense list: pick a file, map a bank's columns when they
// are new, then the preview.
namespace BillImportCommand {
void run(AppContext &context, QWidget *parent);
void importFile(AppContext &context, const QString &path, QWidget *parent);
} // namespace BillImportCommand
