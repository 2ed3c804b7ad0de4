#pragma once

#include "data/ui/childwindow.h"

#include <QPair>

class QMenu;
class QTreeWidgetItem;
class ReportList;

// The frame of the windows that list stored rules or tasks, always ending in a row that makes
// a new one. A right-click on a record offers to run, delete and edit records; elsewhere, to
// make a new one and refill. Double-click is "属性": the wizard on the new row, the edit
// dialog on a record. The kind of record gives the texts, the columns and what each entry does.
class RecordListWindow : public ChildWindow
{
    Q_OBJECT
public:
    struct Config
    {
        QString objectName;
        QString title;
        QList<QPair<QString, int>> columns; // caption and width (0: the default)
        QString newRow;                     // the last row's caption
        int newRowSubItems = 0;             // the blank sub-items of the last row
        QString newAction;                  // the list menu's entry that starts the wizard
        bool refreshOnRecord = false;       // whether the record menu can refill the list too
        bool renamesWithF2 = false;         // F2 renames in place instead of opening "属性"
    };

    void init() override;
    void fill();

    ReportList *list() const { return m_list; }
    // The menu a right-click pops up for the current selection: the record menu on a record,
    // the list menu on the new row or nowhere.
    QMenu *menuForSelection() const;

    // Opens the wizard on its first page.
    virtual void startWizard() = 0;
    void deleteSelected();
    // "属性" and double-click: the wizard on the new row, the edit dialog on a record.
    void openSelected();
    // Makes the record of that number the selected and visible row; false when none has it.
    bool selectRecord(const QString &number);

protected:
    RecordListWindow(AppContext &context, const Config &config, QWidget *parent);

    bool isNewRow(const QTreeWidgetItem *item) const;
    bool filling() const { return m_filling; }
    // The record menu's entry "重命名", disabled unless the kind renames in place.
    QAction *renameAction() const { return m_rename; }

    // Adds a row per stored record.
    virtual void addRecords() = 0;
    virtual void runRecords() = 0;
    virtual void remove(const QString &number) = 0;
    virtual void edit(const QString &number) = 0;

private:
    QTreeWidgetItem *selectedItem() const;

    const Config m_config;
    ReportList *m_list = nullptr;
    QMenu *m_recordMenu = nullptr;
    QMenu *m_listMenu = nullptr;
    QAction *m_rename = nullptr;
    bool m_filling = false;
};
