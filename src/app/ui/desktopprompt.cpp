/*
 * Thin wrappers over Qt's standard message boxes, file and folder pickers and colour dialog. Every
 * wrapper parents its dialog through parentWindow(), so each prompt opens in front of whatever the
 * user is looking at. The Qt calls block until the user answers, and each wrapper passes their
 * result back unchanged, apart from ask and pickColor, which turn it into a bool or a colour name.
 */
#include "app/ui/desktopprompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

QWidget *DesktopPrompt::parentWindow()
{
    // An open modal dialog comes first, so a prompt raised from inside it stacks on top of it
    // rather than behind it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // This may be null when no window of the application is active. The box then opens as a window
    // of its own.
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
    // Only Yes returns true. No is the default button, so pressing Enter at once declines.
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
    return QFileDialog::getSaveFileName(parentWindow(), title, proposedPath, filter);
}

QString DesktopPrompt::pickFolder(const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parentWindow(), title, folder);
}

QString DesktopPrompt::pickColor(const QString &title, const QString &initial)
{
    const QColor color = QColorDialog::getColor(QColor(initial), parentWindow(), title);
    // A cancelled dialog gives an invalid colour, which becomes an empty string. A chosen colour
    // comes back as "#rrggbb", for example "#ff0000".
    return color.isValid() ? color.name() : QString();
}
