/*
 * Declares the Qt Test slots of one test object; each slot whose name ends in _data fills the rows
 * that QTest then feeds to the slot of the same name without the suffix, so
 * addRefusesBadInputAndWritesNothing and addMemberRefusesBadInput each run once per data row.
 */
#pragma once

#include <QObject>

// The category and family-member windows and dialogs, driven as a user drives them.
class tst_MasterDataWindows : public QObject
{
    Q_OBJECT
private slots:
    void addSmallCategoryBecomesCurrent();
    void addBigCategoryInBigMode();
    void addRefusesBadInputAndWritesNothing_data();
    void addRefusesBadInputAndWritesNothing();
    void editFromWindowKeepsParentAndType();
    void filterByTypeAndBigCategory();
    void deleteCategoryRules();
    void searchStartsOnTheFirstRow();
    void failedDeleteDoesNotClaimSuccess();
    void deletingLastRowsNeverCrashes();
    void navigationButtonsFollowTheRow();
    void panelCollapsesAndExpands();
    void exitClosesTheFrame();
    void dialogsSetTheDialogOpenFlag();
    void todaysRowsInColourUntilMidnight();
    void failedSavesKeepTheDialogs();
    void addMemberModelessAndStripped();
    void enterSavesTheMember();
    void addMemberRefusesBadInput_data();
    void addMemberRefusesBadInput();
    void editMemberUpdatesDateAndFlag();
    void memberSearchAndDelete();
    void exportProposesTheWindowsTitle();
};
