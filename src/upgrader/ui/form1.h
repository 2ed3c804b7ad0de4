#pragma once

#include "upgrader/dataset.h"

#include <QMap>
#include <QWidget>

#include <memory>

class AppContext;
class OldLedger;
class QCheckBox;
class QComboBox;
class QLineEdit;
class Tprogress_frm;

// The migration tool's main window: the notes, the old file, the data sets to copy and the
// button that runs the migration. It can run several migrations one after the other.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(AppContext &context, QWidget *parent = nullptr);
    ~TForm1() override;

    void BitBtn1Click(); // choose the old file
    void BitBtn2Click(); // migrate

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void init();
    void all_chkClick(bool checked);
    QList<DataSet> chosenSets() const;
    bool openOldFile();

    AppContext &m_context;
    QLineEdit *m_fileName = nullptr;
    QCheckBox *m_all = nullptr;
    QMap<DataSet, QCheckBox *> m_checks;
    QMap<DataSet, QComboBox *> m_modes;
    Tprogress_frm *m_progress = nullptr;
    std::shared_ptr<OldLedger> m_old;
};
