#pragma once

#include "billimport/billimporter.h"
#include "data/ui/appdialog.h"

class ImportPreviewModel;
class QLabel;
class QTableView;

// "导入账单": the bill's transactions before anything is written, each with its tick,
// proposed category and member; "导入" writes the ticked ones in one go and says what it did.
class Tbill_import_frm : public AppDialog
{
    Q_OBJECT
public:
    Tbill_import_frm(AppContext &context, ImportPreview preview, CategoryProposer proposer,
                     QList<QPair<QString, QString>> members, QWidget *parent = nullptr);

    ImportPreviewModel *model() const { return m_model; }

    // Writes the ticked rows; true when the dialog may close.
    bool importTicked();
    void showRules();

private:
    void showCounts();

    ImportPreviewModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_counts = nullptr;
};
