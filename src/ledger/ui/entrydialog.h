#pragma once

#include "data/entrykind.h"
#include "data/ui/dialogopenguard.h"
#include "ledger/entrylookup.h"

#include <QDialog>

#include <optional>

class AppContext;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The fields and the input check shared by the entry and edit dialogs of both kinds: the day
// (payout_dtp / income_dtp), big and small category (big_item_cmb, item_cmb), amount
// (amt_edt), the purse the money leaves or enters (purse_cmb, the account's enabled purses and
// "未指定"), member (user_cmb) and remark (remark_mem, at most 200 characters). While the
// dialog is shown the session's dialog-open flag is set.
class EntryDialog : public QDialog
{
    Q_OBJECT
public:
    EntryKind kind() const { return m_kind; }
    // Set by the last check that passed, cleared when a check starts.
    bool isValid() const { return m_valid; }

    static constexpr int remarkLimit = 200;

protected:
    struct CheckRules
    {
        int daysBack = 7;                       // an older day asks for confirmation
        bool askAboutSmallCategory = true;      // the entry dialogs' category questions
        bool focusAmountWhenNotPositive = true; // focus the amount after "金额必须大于0…"
    };

    EntryDialog(AppContext &context, EntryKind kind, QWidget *parent);

    // Runs the checks in order and stops at the first that fails, with its message.
    bool check(const CheckRules &rules);
    // The amount as checked by the last passing check.
    double checkedAmount() const { return m_amount; }
    // The category an entry is booked on: the small one when shown, else the big one.
    Result<QString> chosenCategoryCode() const;
    // Shows a remark as stored, even one longer than the limit (it can then only shrink).
    void showRemark(const QString &text);
    // Puts the day back to today on a click (MouseButtonPress) or a double click.
    void setDateResetTrigger(int eventType) { m_dateResetTrigger = eventType; }

    // Offers the account's enabled purses, the kept one (an edited entry's, even when it has
    // been stopped since) and "未指定" last; selects kept.
    void fillPurses(const QString &kept);
    // Selects the purse of that code, "未指定" for an empty code or one not offered.
    void selectPurse(const QString &code);
    // The purse chosen, empty for "未指定".
    QString chosenPurse() const;
    // Whether the user picked the purse since the dialog was last filled.
    bool pursePickedByHand() const { return m_pursePicked; }

    QPushButton *addButton(const QString &name, const QString &text);
    // A small "设置" button at the right of a field row (0 date … 4 purse, 5 member).
    QToolButton *addSettingsButton(const QString &name, int row);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    AppContext &m_context;
    const EntryKind m_kind;
    const EntryLookup m_lookup;

    QDateEdit *m_date = nullptr;
    QComboBox *m_bigItem = nullptr;
    QComboBox *m_item = nullptr;
    QLineEdit *m_amountEdit = nullptr;
    QComboBox *m_purse = nullptr;
    QComboBox *m_member = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    int m_remarkLength = 0; // UTF-16 units, as the limit counts them

private:
    std::optional<DialogOpenGuard> m_shown; // while the dialog is on screen
    void keepRemarkWithinLimit();

    QGridLayout *m_fields = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    bool m_valid = false;
    bool m_pursePicked = false;
    double m_amount = 0;
    int m_dateResetTrigger = 0;
};
