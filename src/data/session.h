#pragma once

#include <QDate>
#include <QString>

// Who is logged in and the date parts taken once at start; read by every window that files
// or ranks data for the current ledger.
struct Session
{
    QString accountName; // as chosen at login; ranks pick lists and marks usage hits
    QString accountCode; // account_cd; owns entries, tasks and rules
    bool loggedIn = false;
    bool shown = true;         // the main window is visible, not hidden in the tray
    int openDialogs = 0;       // shell dialogs open now, counted by their DialogOpenGuard
    QString exportFolder;      // start folder of export and chart-image dialogs

    // Taken at start and not renewed past midnight.
    int startWeekOfYear = 0;
    int startMonth = 0;
    QString startMonthText; // "MM"
    QString startYearText;  // "yyyy"
    QString startDayText;   // "dd"

    // A modal shell dialog is open: no hiding meanwhile.
    bool dialogOpen() const { return openDialogs > 0; }

    void takeStartDateParts(const QDate &today);
};
