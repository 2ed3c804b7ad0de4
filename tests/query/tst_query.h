#pragma once

#include <QObject>

// The entry search and the shared category condition, without windows.
class tst_Query : public QObject
{
    Q_OBJECT
private slots:
    void categoryConditionKeepsToItsFamily_data();
    void categoryConditionKeepsToItsFamily();
    void check_data();
    void check();
    void search_data();
    void search();
    void searchRecordsUsage();
    void rememberedConditionsLoseSpaces();
    void smallCategoryListsByKind();
};
