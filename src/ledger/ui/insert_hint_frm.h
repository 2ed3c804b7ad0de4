#pragma once

#include "data/ui/dialogopenguard.h"

#include <QDialog>

#include <optional>

class AppContext;
class QComboBox;
class QPlainTextEdit;

// "录入提示": which categories were booked today and, for a chosen period, which were booked
// most often, so the day's bookkeeping can be checked for gaps.
class Tinsert_hint_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tinsert_hint_frm(AppContext &context, QWidget *parent = nullptr);

    // "1" expenses (and any other value), "0" incomes; set before showing.
    void setHintType(const QString &kind) { m_kind = kind; }
    QString getHintType() const { return m_kind; }

    // Lists today's categories and, when days > 0, those of the period (periodName).
    void fillText(int days, const QString &periodName = QString());

    // The period items of cyc_cmb with their number of days.
    static QList<QPair<QString, int>> periods();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::optional<DialogOpenGuard> m_shown; // while the dialog is on screen
    AppContext &m_context;
    QString m_kind = QStringLiteral("1");
    QComboBox *m_period = nullptr;
    QPlainTextEdit *m_text = nullptr;
};
