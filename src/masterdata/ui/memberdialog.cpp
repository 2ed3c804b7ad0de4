/*
 * Builds the frame the family-member dialogs share and runs their save path. The constructor lays
 * the MemberForm fields into a vertical layout, and addButton puts plain buttons into a row the
 * caller supplies. checkAndSave validates the typed values through MemberChecks, turns the chosen
 * sex name into its code and writes the member through FamilyStore. It emits memberSaved only
 * after a write that returned true.
 */
#include "masterdata/ui/memberdialog.h"

#include "data/textrules.h"
#include "data/ui/prompt.h"
#include "masterdata/memberchecks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

MemberDialog::MemberDialog(AppContext &context, QWidget *parent)
    : AppDialog(context, parent), m_store(context)
{
    m_layout = new QVBoxLayout(this);
    m_fields = new QFormLayout;
    m_form = MemberForm::build(this, m_fields);
    // The field rows go into the vertical layout in the constructor, so they sit above anything a
    // derived dialog adds afterwards.
    m_layout->addLayout(m_fields);
}

QPushButton *MemberDialog::addButton(QHBoxLayout *row, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    // Not auto-default, so pressing Enter in a line edit does not press whichever of these buttons
    // has focus.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

bool MemberDialog::checkAndSave(const QString &operation, const QString &code,
                                const QString &rememberedName, int enabled)
{
    // Only the string "1" counts as an edit; any other operation code, "0" included, is checked as
    // a new member.
    const bool editing = operation == QLatin1String("1");
    const MemberInput input{m_form.name->text(), m_form.relation->text(),
                            m_form.remark->toPlainText(), editing, rememberedName};
    Prompt &prompt = Prompt::instance();
    const Result<MemberCheck> checked = MemberChecks::check(m_store, input);
    if (!prompt.succeeded(checked))
        return false;
    const MemberCheck &check = *checked;
    if (!check.passed()) {
        QWidget *focus = m_form.name;
        // The focus defaults to the name field and moves only when the failed check names the
        // relation or the remark.
        if (check.field == MemberCheck::Field::Relation)
            focus = m_form.relation;
        else if (check.field == MemberCheck::Field::Remark)
            focus = m_form.remark;
        refuse(check.message, focus);
        // When the name is already taken, the list is asked to move to that member, using the name
        // with its spaces removed.
        if (check.nameTaken)
            emit locateMember(TextRules::withoutSpaces(input.name));
        return false;
    }
    // setFamily may overwrite this copy of the code through the pointer; the value left here is
    // what memberSaved carries.
    QString written = code;
    // After a failure the dialog stays as it is, with what was typed.
    const Result<QString> sexCode = m_store.sexCode(m_form.sex->currentText());
    if (!prompt.succeeded(sexCode))
        return false;
    const Result<bool> saved =
        m_store.setFamily(operation, code, input.name, *sexCode, input.relation,
                          m_form.birthday->date(), input.remark, enabled, &written);
    if (!prompt.succeeded(saved) || !*saved)
        return false;
    emit memberSaved(written);
    return true;
}
