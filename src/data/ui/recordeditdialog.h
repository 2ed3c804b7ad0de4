#pragma once

#include "data/ui/appdialog.h"

#include <QDate>

class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLineEdit;

// The frame of the dialogs that change a stored rule or task: its name, dates and amount are
// typed over, its category is shown, and the group "执行方式" holds what the kind of record
// adds. "确  定" checks the entries in order, stopping at the first failure, and stores them;
// "取  消" shows the record again; "退  出" closes.
class RecordEditDialog : public AppDialog
{
    Q_OBJECT
public:
    // How a field that is shown, not changed, looks.
    enum class ShownFields { ReadOnly, Disabled };
    struct Config
    {
        QString objectName;
        QString title;
        QString nameLabel;
        QString categoryLabel;
        QString amountLabel;
        QString emptyName; // the refusal of a name of blanks
        ShownFields shownFields = ShownFields::ReadOnly;
    };

    // Checks the entries and saves them; false (dialog stays open) after a refused check.
    bool save();
    // Shows the record again, dropping what was typed.
    void fill();

protected:
    // What the frame shows of a record and takes back from the entries.
    struct Values
    {
        QString name;
        QString categoryName;
        QDate begin;
        QDate end;
        double amount = 0;
    };

    RecordEditDialog(AppContext &context, const Config &config, QWidget *parent);

    // The rows above the group; a kind may add its own below the frame's.
    QFormLayout *form() const { return m_form; }
    QGroupBox *way() const { return m_way; }
    // A field shown, not changed, in the look the kind gives such fields.
    QLineEdit *shownField(QWidget *owner, const QString &name) const;

    virtual Values record() const = 0;
    // Shows what the kind adds to the frame's fields.
    virtual void fillWay() = 0;
    // Why the typed amount cannot be stored; empty when it can, and then amount holds it.
    virtual QString amountProblem(const QString &text, double *amount) const = 0;
    // Stores the record with the checked entries; a failure is shown and the dialog closes
    // all the same, as after any save.
    virtual void store(const Values &entered) = 0;

    void showEvent(QShowEvent *event) override;

private:
    void keepButtonsLast();

    const Config m_config;
    QFormLayout *m_form = nullptr;
    QGroupBox *m_way = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_category = nullptr;
    QDateEdit *m_begin = nullptr;
    QDateEdit *m_end = nullptr;
    QLineEdit *m_amount = nullptr;
};
