/*
 * Implements Prompt with Qt's modal message boxes and standard dialogs, each parented to the
 * window parentWindow finds. saveFile builds its own QFileDialog instead of using the static
 * helper. That lets it reset the default suffix each time the user picks another filter.
 */
#include "data/ui/desktopprompt.h"

#include "data/ui/viewoperations.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

QWidget *DesktopPrompt::parentWindow()
{
    // An open modal dialog takes precedence over the active window, so a prompt raised from inside
    // a dialog stacks above it; with neither, the box has no parent.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void DesktopPrompt::info(const QString &title, const QString &text)
{
    QMessageBox::information(parentWindow(), title, text);
}

void DesktopPrompt::warn(const QString &title, const QString &text)
{
    QMessageBox::warning(parentWindow(), title, text);
}

void DesktopPrompt::error(const QString &title, const QString &text)
{
    QMessageBox::critical(parentWindow(), title, text);
}

bool DesktopPrompt::ask(const QString &title, const QString &text)
{
    // No is the default button, so pressing Enter straight away answers false.
    return QMessageBox::question(parentWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
           == QMessageBox::Yes;
}

QString DesktopPrompt::openFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), title, folder, filter);
}

QString DesktopPrompt::saveFile(const QString &title, const QString &proposedPath, const QString &filter)
{
    // Starts in the folder of the proposed path and preselects that name.
    QFileDialog dialog(parentWindow(), title, QFileInfo(proposedPath).absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposedPath);
    // A name typed without an extension gets the chosen filter's before the dialog looks for
    // an existing file, so that its question about replacing concerns the file really written.
    const auto takeSuffixOf = [&dialog](const QString &chosenFilter) {
        // Static, so the pattern is built once; for "Excel 工作簿 (*.xlsx)" captured(1) is "xlsx". A
        // filter without "*.ext" keeps the previous default suffix.
        static const QRegularExpression extension(QStringLiteral(R"(\*\.(\w+))"));
        const QRegularExpressionMatch match = extension.match(chosenFilter);
        if (match.hasMatch())
            dialog.setDefaultSuffix(match.captured(1));
    };
    takeSuffixOf(filter);
    // The lambda holds the dialog by reference, which is sound because the connection ends with
    // the dialog when this function returns.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffixOf);
    // A cancel, or an accept with nothing selected, gives empty text.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString DesktopPrompt::pickFolder(const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parentWindow(), title, folder);
}

QString DesktopPrompt::pickColor(const QString &title, const QString &initial)
{
    // The stored colour may be a name of the settings file ("clFuchsia", "$00FF00FF").
    const QColor color =
        QColorDialog::getColor(ViewOperations::colorFromSetting(initial), parentWindow(), title);
    // An invalid colour means the user cancelled; a chosen one comes back as "#rrggbb", not in the
    // settings-file form.
    return color.isValid() ? color.name() : QString();
}
