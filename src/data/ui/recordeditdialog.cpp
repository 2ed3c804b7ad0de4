/*
 * Builds the shared edit frame: a form of name, category, dates and amount above the kind's "执行方式"
 * group, then the buttons. On each show the frame reorders Tab, refills from record() and focuses
 * the name. save() runs its checks in a fixed order, name, dates, amount, and refuses at the first
 * failure. Only when all pass does it call store() with the entered values.
 */
#include "data/ui/recordeditdialog.h"

#include "data/amounts.h"
#include "data/textrules.h"
#include "data/ui/formfields.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

RecordEditDialog::RecordEditDialog(AppContext &context, const Config &config, QWidget *parent)
    : AppDialog(context, parent), m_config(config)
{
    setObjectName(config.objectName);
    setWindowTitle(config.title);
    setModal(true);

    m_name = FormFields::lineEdit(this, QStringLiteral("name_edt"));
    // The name field accepts at most 200 characters.
    m_name->setMaxLength(200);
    // The category cannot be typed over; the Config decides whether it looks disabled or
    // read-only.
    m_category = shownField(this, QStringLiteral("item_edt"));
    m_begin = FormFields::dateEdit(this, QStringLiteral("begin_dtp"));
    m_end = FormFields::dateEdit(this, QStringLiteral("end_dtp"));
    m_amount = FormFields::lineEdit(this, QStringLiteral("amt_edt"));
    m_form = new QFormLayout;
    m_form->addRow(config.nameLabel, m_name);
    m_form->addRow(config.categoryLabel, m_category);
    m_form->addRow(tr("开始时间："), m_begin);
    m_form->addRow(tr("结束时间："), m_end);
    m_form->addRow(config.amountLabel, m_amount);
    m_way = new QGroupBox(tr("执行方式"), this);

    // The edit buttons call save() and fill(), so "取  消" goes back to the stored record.
    QHBoxLayout *buttons =
        FormFields::editButtons(this, [this] { return save(); }, [this] { fill(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(m_way);
    layout->addLayout(buttons);
}

QLineEdit *RecordEditDialog::shownField(QWidget *owner, const QString &name) const
{
    // Only ShownFields::Disabled disables the field; ReadOnly leaves it enabled.
    const bool disabled = m_config.shownFields == ShownFields::Disabled;
    QLineEdit *field = FormFields::lineEdit(owner, name, !disabled);
    field->setEnabled(!disabled);
    return field;
}

void RecordEditDialog::keepButtonsLast()
{
    // Three buttons, in the order Tab should reach them: update, reset, exit.
    const QList<QWidget *> buttons{findChild<QWidget *>(QStringLiteral("update_btn")),
                                   findChild<QWidget *>(QStringLiteral("reset_btn")),
                                   findChild<QWidget *>(QStringLiteral("exit_btn"))};
    QWidget *last = nullptr;
    // Walks the whole focus chain from the dialog back to itself, remembering the last widget that
    // is not one of the buttons.
    for (QWidget *next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if (!buttons.contains(next))
            last = next;
    }
    // Chains the buttons after that widget in list order, so they come last in the Tab cycle.
    for (QWidget *button : buttons) {
        if (last)
            setTabOrder(last, button);
        last = button;
    }
}

void RecordEditDialog::showEvent(QShowEvent *event)
{
    // The kind's fields are made after the frame's buttons, yet Tab reaches them first.
    keepButtonsLast();
    fill();
    AppDialog::showEvent(event);
    m_name->setFocus();
}

void RecordEditDialog::fill()
{
    const Values shown = record();
    m_name->setText(shown.name);
    m_category->setText(shown.categoryName);
    // A record with no valid date shows the edit's minimum date rather than leaving a stale value.
    m_begin->setDate(shown.begin.isValid() ? shown.begin : m_begin->minimumDate());
    m_end->setDate(shown.end.isValid() ? shown.end : m_end->minimumDate());
    m_amount->setText(Amounts::text(shown.amount));
    fillWay();
}

bool RecordEditDialog::save()
{
    // Names are stored without spaces: a name of blanks would be stored empty.
    if (TextRules::withoutSpaces(m_name->text()).isEmpty()) {
        refuse(m_config.emptyName, m_name);
        return false;
    }
    // Begin and end may be the same day; only an end earlier than the begin is refused.
    if (m_end->date() < m_begin->date()) {
        refuse(tr("开始时间不能大于结束时间，请正确设置时间"), m_end);
        return false;
    }
    double amount = 0;
    // amountProblem() fills amount only when it returns empty text; a problem leaves it at 0.
    if (const QString problem = amountProblem(m_amount->text(), &amount); !problem.isEmpty()) {
        refuse(problem, m_amount);
        return false;
    }
    // The name is stored as typed and the category as shown.
    store({m_name->text(), m_category->text(), m_begin->date(), m_end->date(), amount});
    return true;
}
