/*
 * Books a new expense or income entry. The constructor names the widgets and buttons by kind and
 * wires them. fill resets the form and refills the big-category, small-category and member lists.
 * A change of big category refills the small list, and a change of category moves the purse to its
 * default. save checks the input, resolves the chosen names to codes through m_lookup, records the
 * pick-list hits and writes through EntryStore inside one write transaction; the two save buttons
 * then either refill the form or accept. The settings buttons close the dialog and open the
 * category or member window through the shell.
 */
#include "ledger/ui/entryadddialog.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/picklist.h"
#include "data/ui/prompt.h"
#include "data/ui/childwindow.h"
#include "data/ui/comboboxfill.h"
#include "data/ui/shell.h"
#include "ledger/entrystore.h"
#include "ledger/ui/income_add_frm.h"
#include "ledger/ui/payout_add_frm.h"
#include "purse/pursechoice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

EntryAddDialog::EntryAddDialog(AppContext &context, EntryKind kind, QWidget *parent)
    : EntryDialog(context, kind, parent)
{
    const bool payout = kind == EntryKind::Payout;
    setObjectName(payout ? QStringLiteral("Tpayout_add_frm") : QStringLiteral("Tincome_add_frm"));
    setWindowTitle(payout ? tr("支出入账") : tr("收入入帐"));
    setDateResetTrigger(QEvent::MouseButtonPress);

    // Button names stay as they are per kind: "SpeedButton1" is the big-category button of income
    // but the member button of payout.
    QToolButton *bigSettings = addSettingsButton(
        payout ? QStringLiteral("parent_item_btn") : QStringLiteral("SpeedButton1"), 1);
    QToolButton *smallSettings = addSettingsButton(
        payout ? QStringLiteral("item_btn") : QStringLiteral("SpeedButton2"), 2);
    QToolButton *memberSettings = addSettingsButton(
        payout ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton3"), 5);
    connect(bigSettings, &QToolButton::clicked, this, &EntryAddDialog::openCategoryWindow);
    connect(smallSettings, &QToolButton::clicked, this, &EntryAddDialog::openCategoryWindow);
    connect(memberSettings, &QToolButton::clicked, this, &EntryAddDialog::openMemberWindow);

    connect(addButton(QStringLiteral("again_btn"), tr("存盘继续")), &QPushButton::clicked, this,
            &EntryAddDialog::saveAndContinue);
    connect(addButton(QStringLiteral("save_btn"), tr("存盘退出")), &QPushButton::clicked, this,
            &EntryAddDialog::saveAndClose);
    // Reset reruns fill, which drops everything that was typed.
    connect(addButton(QStringLiteral("reset_btn"), tr("重     置")), &QPushButton::clicked, this,
            &EntryAddDialog::fill);
    connect(addButton(QStringLiteral("exit_ctn"), tr("退     出")), &QPushButton::clicked, this,
            &EntryAddDialog::confirmExit);
    // A big-category change refills the small list, and that refill ends by setting the purse. A
    // small-category change sets the purse directly.
    connect(m_bigItem, &QComboBox::currentTextChanged, this, &EntryAddDialog::fillSmallList);
    connect(m_item, &QComboBox::currentTextChanged, this, &EntryAddDialog::followCategoryWithPurse);
}

std::unique_ptr<EntryAddDialog> EntryAddDialog::create(AppContext &context, EntryKind kind,
                                                       QWidget *parent)
{
    // Any kind other than Payout gets the income dialog.
    if (kind == EntryKind::Payout)
        return std::make_unique<Tpayout_add_frm>(context, parent);
    return std::make_unique<Tincome_add_frm>(context, parent);
}

void EntryAddDialog::showEvent(QShowEvent *event)
{
    EntryDialog::showEvent(event);
    // Restoring a minimised dialog shows it again; what was typed stays.
    if (!event->spontaneous())
        fill();
}

void EntryAddDialog::fill()
{
    const QString noData = tr("没有任何数据,请先进行有效设置!");
    const QString type = EntryKinds::typeCode(m_kind);
    const QString dialogCode = EntryKinds::entryDialogCode(m_kind);
    const QString account = m_context.session().accountName;

    m_date->setDate(AppClock::today());
    m_amountEdit->setText(QStringLiteral("0"));
    showRemark(QString());
    fillPurses(QString());

    {
        // Blocking stops fillSmallList from running for each item added while the list fills. The
        // parent "0" asks for the top-level categories.
        const QSignalBlocker blocker(m_bigItem);
        ComboBoxFill::SetDataToComboBox(m_context, type, dialogCode, m_bigItem, QString(),
                                        QStringLiteral("0"), account);
    }
    if (m_bigItem->count() == 0)
        m_bigItem->setToolTip(noData);
    // Called by hand because the blocked list sent no change signal.
    fillSmallList();

    ComboBoxFill::SetDataToComboBox(m_context, QStringLiteral("CY"), dialogCode, m_member,
                                    QString(), QString(), account);
    const bool noMembers = m_member->count() == 0;
    if (noMembers)
        m_member->setToolTip(noData);
    // The income dialog makes an empty member list unusable rather than merely hinting.
    m_member->setEnabled(!(noMembers && m_kind == EntryKind::Income));

    m_amountEdit->setFocus();
    m_amountEdit->selectAll();
}

void EntryAddDialog::fillSmallList()
{
    // If the lookup fails, the small list and the purse stay as they were.
    const Result<QString> parent = m_lookup.bigCategoryCode(m_bigItem->currentText());
    if (!Prompt::instance().succeeded(parent))
        return;
    ComboBoxFill::SetDataToComboBox(m_context, EntryKinds::typeCode(m_kind),
                                    EntryKinds::entryDialogCode(m_kind), m_item, QString(), *parent,
                                    m_context.session().accountName);
    if (m_item->count() == 0)
        m_item->setToolTip(tr("所选的科目大类下面没有任何数据,请先进行有效设置!"));
    followCategoryWithPurse();
}

void EntryAddDialog::followCategoryWithPurse()
{
    // A purse the user picked by hand wins over the category's default until fill resets it.
    if (pursePickedByHand())
        return;
    Prompt &prompt = Prompt::instance();
    const Result<QString> category = chosenCategoryCode();
    if (!prompt.succeeded(category))
        return;
    const Result<QString> purse = PurseChoice(m_context).defaultFor(m_kind, *category);
    if (prompt.succeeded(purse))
        selectPurse(*purse);
}

bool EntryAddDialog::save()
{
    if (!check({7, true, true}))
        return false;

    // A category deleted in another window since the lists were filled must not be booked
    // under a code that names nothing.
    Prompt &prompt = Prompt::instance();
    const Result<QString> chosen = chosenCategoryCode();
    if (!prompt.succeeded(chosen))
        return false;
    const QString categoryCode = *chosen;
    // The chosen names resolved to no category. The lists are refilled with signals blocked, and
    // fillSmallList then runs once to match them.
    if (categoryCode == EntryKinds::unknownCategory(m_kind)) {
        prompt.warn(Messages::systemTitle(), tr("请至少选择一个帐务科目！"));
        const QSignalBlocker blocker(m_bigItem);
        ComboBoxFill::SetDataToComboBox(m_context, EntryKinds::typeCode(m_kind),
                                        EntryKinds::entryDialogCode(m_kind), m_bigItem, QString(),
                                        QStringLiteral("0"), m_context.session().accountName);
        fillSmallList();
        return false;
    }
    // An empty member choice gives an empty code without a lookup; an unknown name also gives
    // empty text from memberCode.
    const Result<QString> memberCode = m_member->currentText().isEmpty()
                                           ? Result<QString>(QString())
                                           : m_lookup.memberCode(m_member->currentText());
    const Result<QString> bigCode = m_lookup.bigCategoryCode(m_bigItem->currentText());
    if (!prompt.succeeded(memberCode) || !prompt.succeeded(bigCode))
        return false;
    // With no small category chosen, the entry is booked on the big one, but the hit for the small
    // list goes to the unknown code. For example, big "X" with no small one: categoryCode is X's
    // code and smallCode is "ZC_-1".
    const QString smallCode = m_item->currentText().isEmpty() ? EntryKinds::unknownCategory(m_kind)
                                                              : categoryCode;
    const QString dialogCode = EntryKinds::entryDialogCode(m_kind);

    // The usage hits count only when the entry itself is written; the entry is announced
    // (and the day's reminder ended) only once all of it is committed.
    WriteTransaction transaction(m_context.database());
    // If no transaction could be started, nothing has been written.
    if (!transaction.isActive()) {
        prompt.report(EntryStore::writeFailure());
        return false;
    }
    // Hits go to member, small and big; income also records one for the booked category first. A
    // failed hit returns before commit, so nothing is committed.
    QStringList hitCodes = {*memberCode, smallCode, *bigCode};
    if (m_kind == EntryKind::Income)
        hitCodes.prepend(categoryCode);
    for (const QString &code : std::as_const(hitCodes)) {
        if (!prompt.succeeded(PickList::SetItemHit(m_context, dialogCode, code)))
            return false;
    }
    // On insert the number "0" is not used, and the flag "0" marks the entry as booked by hand.
    const Result<bool> written = EntryStore(m_context).write(
        m_kind, QStringLiteral("0"), QStringLiteral("0"), m_date->date(), categoryCode,
        checkedAmount(), *memberCode, m_remark->toPlainText(), QStringLiteral("0"), chosenPurse());
    if (!prompt.succeeded(written))
        return false;
    // Even after the write succeeded, a failed commit is reported as a failure and keeps the
    // dialog open.
    if (!transaction.commit()) {
        prompt.report(EntryStore::writeFailure());
        return false;
    }
    return true;
}

void EntryAddDialog::saveAndContinue()
{
    if (!save())
        return;
    fill();
}

void EntryAddDialog::saveAndClose()
{
    if (!save())
        return;
    accept();
}

void EntryAddDialog::confirmExit()
{
    if (Prompt::instance().ask(Messages::systemTitle(), tr("您确认要关闭当前窗口吗？")))
        reject();
}

void EntryAddDialog::openCategoryWindow()
{
    // The dialog is closed first, and what was typed is lost, even when no shell exists.
    reject();
    Shell *shell = Shell::instance();
    if (!shell)
        return;
    // The category window is filled afresh even when it was open already, so that it shows
    // the categories as the user is about to set them up.
    const bool wasOpen = shell->existingWindow(WindowKind::Categories) != nullptr;
    ChildWindow *window = shell->openWindow(WindowKind::Categories);
    // Only a window that existed before is refilled here; a newly opened one is left as openWindow
    // returns it.
    if (wasOpen && window)
        window->init();
}

void EntryAddDialog::openMemberWindow()
{
    reject();
    if (Shell *shell = Shell::instance())
        shell->openWindow(WindowKind::FamilyMembers);
}
