#pragma once

#include "upgrader/migrationprogress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// Follows a migration data set by data set. It has no close box: a run ends by itself.
class Tprogress_frm final : public QDialog, public MigrationProgress
{
    Q_OBJECT

public:
    explicit Tprogress_frm(QWidget *parent = nullptr);

    void showText(const QString &text) override;
    void startRange(int count) override;
    void advance() override;

private:
    // The run holds the event loop; the window is repainted at most every few rows.
    void repaintNow();

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    int m_stepsPerRepaint = 1;
};
