#pragma once

#include <QObject>

// The expense and income query windows, driven as a user drives them.
class tst_QueryWindows : public QObject
{
    Q_OBJECT
private slots:
    void openingListsEveryAccountThenSearchOwn();
    void checkFailureRunsNothing_data();
    void checkFailureRunsNothing();
    void bigCategoryPickRefillsSmallList();
    void resetAndClear();
    void initQuerySetsWithoutSearching();
    void deleteAndEditFromTheQuery();
    void incomeWindowIsTheTwin();
    void panelCollapsesAndExpands();
    void exportProposesTheKindsTitle();
};
