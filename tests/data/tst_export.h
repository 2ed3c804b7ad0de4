/*
 * Declares a Qt Test class whose private slots moc registers so QTest can find and run each one as
 * a test function. A slot ending in _data fills rows for the slot with the same base name, which
 * then runs once per row.
 */
#pragma once

#include <QObject>

class tst_Export : public QObject
{
    Q_OBJECT
private slots:
    void workbookLayout();
    void cellsKeepTheirKind_data();
    void cellsKeepTheirKind();
    void datedNamesAreFileNames_data();
    void datedNamesAreFileNames();
    void chosenNameGetsItsExtension_data();
    void chosenNameGetsItsExtension();
    void workbookIntoUnwritableFolder_data();
    void workbookIntoUnwritableFolder();
    void exportAsksAndNumbersEachAttempt();
    void exportWritesWhatTheGridShows();
    void exportKeepsNumbersAndLeavesTotalsOut();
    void exportOfAnEmptyGrid();
    void exportThatCannotBeSaved();
    void savedWorkbookIsOpened_data();
    void savedWorkbookIsOpened();
    void chartImage_data();
    void chartImage();
    void chartImageCancelledOrUnwritable();
    void exportsAreTheUsersAlone();
};
