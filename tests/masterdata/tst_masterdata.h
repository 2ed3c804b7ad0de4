/*
 * Declares the window-free tests of the category and family member stores and their checks. Qt's
 * test runner calls each slot ending in _data first, and it feeds table rows to the slot of the
 * same name without that suffix.
 */
#pragma once

#include <QObject>

// The stores and checks of categories and family members, without windows.
class tst_MasterData : public QObject
{
    Q_OBJECT
private slots:
    void categoryCodesFollowTheCounter();
    void takenCodeIsPassedOver();
    void failedInsertGivesTheNumberBack();
    void categoryNamesLoseTheirSpaces();
    void categoryChecks_data();
    void categoryChecks();
    void categoryDeleteRules();
    void bigFilterKeepsToItsOwnFamily();
    void disabledCategoryLeavesPickListsOnly();
    void memberCodesAndDates();
    void memberChecks_data();
    void memberChecks();
    void memberDeleteRules();
    void memberSexFallsBackToUnknown();
    void memberSearchTakesTextLiterally();
};
