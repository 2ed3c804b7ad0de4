/*
 * Declares the QtTest object whose private slots test the ledger file, the settings file, sequence
 * numbers, query helpers and catalogue, pick lists and passwords, in the blocks the comments mark.
 * QtTest runs each private slot as a test function. A slot ending in _data fills the row table for
 * the slot of the same name without the suffix, and that slot then runs once per row and reads its
 * row with QFETCH.
 */
#pragma once

#include "common/testhome.h"

#include <QObject>
#include <QString>

class tst_Data : public QObject
{
    Q_OBJECT
private slots:
    void changesAreAnnouncedOnceCommitted_data();
    void changesAreAnnouncedOnceCommitted();
    void dialogFlagFallsWithTheLastGuard();
    // QtTest calls initTestCase once before any other test function, even though it is declared
    // after the two slots above it.
    void initTestCase();

    // Ledger file
    void newLedgerHoldsSchemaAndSeed();
    void firstAccountPasswordIsHashed();
    void seededCategoryCodesContinueWithTheirCounters();
    void defaultsFillCreateDateAndHitDate();
    // Each _data slot in this class pairs with the slot declared right after it, and its rows
    // become separately named runs of that slot.
    void foreignFileIsRefusedAndLeftUntouched_data();
    void foreignFileIsRefusedAndLeftUntouched();
    void emptyLedgerFileBecomesALedger();
    void ledgerLeftByACrashIsRecovered();
    void reopeningKeepsTheData();
    void olderLedgerGetsNewIndexesWhenOpened();
    void versionOneLedgerClimbsTheLadder();
    void versionTwoLedgerKeepsWhatItImported();
    void versionThreeLedgerGetsACashPursePerAccount();
    void failedPurseStepLeavesVersionThree();
    void versionFourLedgerKeepsItsPursesAndGainsTheirLinks();
    void readOnlyHomeIsReported();
    void otherProgramsDatabasesStayByteForByte_data();
    void otherProgramsDatabasesStayByteForByte();
    void firstStartCutOffIsStartedAgain();
    void unusableLedgerIsReportedAndLeftAlone_data();
    void unusableLedgerIsReportedAndLeftAlone();
    void pagesAreCheckedWhenThereIsAReason_data();
    void pagesAreCheckedWhenThereIsAReason();
    void unreadableSettingsAreReportedAsSettings_data();
    void unreadableSettingsAreReportedAsSettings();
    void filesArePrivateWhateverTheUmask();

    // Settings file
    void missingAndEmptyValues();
    void namesMatchWithoutRegardToCase();
    void writingKeepsOtherEntriesAndComments();
    void valueWithEqualsSignSurvives();
    void readIntFallsBackOnMissingOrNonNumbers_data();
    void readIntFallsBackOnMissingOrNonNumbers();
    void deliveredSettingsArePresent();
    void deliveredSettingsDoNotOverwriteChoices();
    void writingChangesOnlyTheLineOfTheKey_data();
    void writingChangesOnlyTheLineOfTheKey();
    void gbkSettingsKeepTheirValues();
    void firstStartWritesTheSettingsOnce();
    void leftoversOfACutOffWriteAreRemoved();
    void settingsBehindALinkAreWrittenThere();

    // Sequence numbers
    void sequenceStartsAtOneAndIsNotPadded();
    void zeroCounterGetsATwinRowAndContinues();
    void numbersAreNotReusedAfterDelete();
    void sequenceInsideOuterTransactionRollsBackWithIt();

    // Query helpers and catalogue
    void singleValueAndExists();
    void failingStatementGivesTheDatabaseMessage();
    void emptyStatementRunsTheQueryAgain();
    void rowsReadStraightMatchTheDriver();
    void rowsReadStraightRefuseWhatTheyCannotRun_data();
    void rowsReadStraightRefuseWhatTheyCannotRun();
    void subStringSplitsPairs_data();
    void subStringSplitsPairs();
    void displayRange_data();
    void displayRange();
    void displayStatementUsesTheSettingAndBindsDates();
    void unknownCatalogueKeyIsEmpty();
    void monthAndWeekDifferences_data();
    void monthAndWeekDifferences();

    // Pick lists
    void pickListRanking_data();
    void pickListRanking();
    void disabledEntriesNeverAppear();
    void badHitCycSettingFallsBackToSix();
    void namesWithQuotesWork();
    void getItemCdResolvesNames();
    void comboBoxFillSelectsFirstOrNothing();
    void constDataAppendsAndSelects();

    // Passwords
    void passwordHashVerifies_data();
    void passwordHashVerifies();

private:
    // Private and not a slot, so QtTest never runs it as a test. Being static, it cannot reach the
    // test object's members and must be handed the TestHome it works on.
    static void addHits(TestHome &home, const QString &module, const QString &item,
                        const QString &account, const QString &when, int count);
};
