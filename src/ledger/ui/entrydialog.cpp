/*
 * Builds the form shared by the entry and edit dialogs and checks what was typed into it. The
 * constructor lays out seven labelled fields in a grid above a right-aligned button row.
 * Subclasses then add their buttons and per-row settings buttons into those layouts, load the
 * purse list through fillPurses, and call check before saving. The remark is trimmed back to
 * remarkLimit whenever it grows, measured against m_remarkLength; showRemark loads stored text
 * without that trimming. A DialogOpenGuard built from the session is held from each show until a
 * hide that was not spontaneous.
 */
#include "ledger/ui/entrydialog.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "purse/pursechoice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

EntryDialog::EntryDialog(AppContext &context, EntryKind kind, QWidget *parent)
    : QDialog(parent), m_context(context), m_kind(kind), m_lookup(context, kind)
{
    setModal(true);
    const QString word = EntryKinds::word(kind);
    const bool payout = kind == EntryKind::Payout;

    m_date = new QDateEdit(this);
    m_date->setObjectName(payout ? QStringLiteral("payout_dtp") : QStringLiteral("income_dtp"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Clicks on the typed part of the date land on the date edit's inner line edit, not on the
    // date edit itself, so both are watched for the reset trigger.
    m_date->installEventFilter(this);
    if (QLineEdit *line = m_date->findChild<QLineEdit *>())
        line->installEventFilter(this);

    m_bigItem = new QComboBox(this);
    m_bigItem->setObjectName(QStringLiteral("big_item_cmb"));
    m_item = new QComboBox(this);
    m_item->setObjectName(QStringLiteral("item_cmb"));
    m_amountEdit = new QLineEdit(this);
    m_amountEdit->setObjectName(QStringLiteral("amt_edt"));
    // Made right after the amount, so that the tab order runs from it to the purse.
    m_purse = new QComboBox(this);
    m_purse->setObjectName(QStringLiteral("purse_cmb"));
    // activated is emitted only when the user chooses an item, not when fillPurses or selectPurse
    // sets the index, so this flag marks a choice made by hand.
    connect(m_purse, &QComboBox::activated, this, [this] { m_pursePicked = true; });
    m_member = new QComboBox(this);
    m_member->setObjectName(QStringLiteral("user_cmb"));
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("remark_mem"));
    m_remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_remark->setTabChangesFocus(true);
    m_remark->setFixedHeight(80);
    for (QComboBox *list : {m_bigItem, m_item, m_purse, m_member})
        list->setMinimumWidth(200);
    connect(m_remark, &QPlainTextEdit::textChanged, this, &EntryDialog::keepRemarkWithinLimit);

    m_fields = new QGridLayout;
    // Labels and fields are paired by position, and their row numbers are the ones
    // addSettingsButton takes: 0 for the date through 5 for the member, and 6 for the remark.
    const QString labels[] = {word + tr("发生时间："), word + tr("科目大类："),
                              word + tr("科目小类："), word + tr("金额："),
                              payout ? tr("付款账户：") : tr("收款账户："),
                              payout ? tr("支出对象：") : tr("收入发起人："), tr("备注：")};
    QWidget *const fields[] = {m_date, m_bigItem, m_item, m_amountEdit, m_purse, m_member, m_remark};
    for (int row = 0; row < 7; ++row) {
        auto *label = new QLabel(labels[row], this);
        label->setBuddy(fields[row]);
        m_fields->addWidget(label, row, 0, row == 6 ? Qt::AlignRight | Qt::AlignTop
                                                    : Qt::AlignRight | Qt::AlignVCenter);
        m_fields->addWidget(fields[row], row, 1);
    }
    m_fields->setColumnStretch(1, 1);

    m_buttons = new QHBoxLayout;
    // The stretch comes first, so the buttons that addButton appends later line up at the right.
    m_buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addSpacing(8);
    layout->addLayout(m_buttons);
}

QPushButton *EntryDialog::addButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    // Enter in a field must not save by surprise.
    button->setAutoDefault(false);
    m_buttons->addWidget(button);
    return button;
}

QToolButton *EntryDialog::addSettingsButton(const QString &name, int row)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(tr("设置"));
    m_fields->addWidget(button, row, 2);
    return button;
}

void EntryDialog::fillPurses(const QString &kept)
{
    m_purse->clear();
    m_pursePicked = false;
    const Result<QList<Purse>> purses = PurseChoice(m_context).offered(kept);
    // When the purse lookup fails, no purse is added and only "未指定" is offered.
    if (Prompt::instance().succeeded(purses)) {
        for (const Purse &purse : *purses)
            m_purse->addItem(purse.name, purse.code);
    }
    m_purse->addItem(tr("未指定"), QString());
    selectPurse(kept);
}

void EntryDialog::selectPurse(const QString &code)
{
    // An empty code skips the search, and a code not in the list gives -1. Both select the last
    // item, the "未指定" entry with an empty code.
    const int index = code.isEmpty() ? -1 : m_purse->findData(code);
    m_purse->setCurrentIndex(index >= 0 ? index : m_purse->count() - 1);
}

QString EntryDialog::chosenPurse() const
{
    return m_purse->currentData().toString();
}

void EntryDialog::showRemark(const QString &text)
{
    // Signals are blocked so that keepRemarkWithinLimit cannot cut a stored remark longer than the
    // limit. Its length becomes the baseline that later edits are measured from.
    const QSignalBlocker blocker(m_remark);
    m_remark->setPlainText(text);
    m_remarkLength = int(text.size());
}

void EntryDialog::keepRemarkWithinLimit()
{
    const int length = int(m_remark->toPlainText().size());
    // Only growth is trimmed. With limit 200, pasting 5 characters into 198 gives length 203 and
    // grownBy 5, so min(5, 3) = 3 characters before the cursor are removed, leaving 200. A stored
    // 250-character remark gaining 1 loses min(1, 51) = 1 and stays at 250. Deletions make grownBy
    // negative and pass untouched.
    const int grownBy = length - m_remarkLength;
    if (length > remarkLimit && grownBy > 0) {
        // What was just typed or pasted ends at the cursor: its part beyond the limit is
        // taken back there, so the rest of the remark, the cursor and the undo history stay.
        // A longer remark stored earlier is shown whole and can only shrink.
        QTextCursor cursor = m_remark->textCursor();
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                            qMin(grownBy, length - remarkLimit));
        // The removal would fire textChanged and re-enter this slot, so signals are blocked while
        // it runs.
        const QSignalBlocker blocker(m_remark);
        cursor.removeSelectedText();
    }
    m_remarkLength = int(m_remark->toPlainText().size());
}

Result<QString> EntryDialog::chosenCategoryCode() const
{
    return m_lookup.categoryCode(m_bigItem->currentText(), m_item->currentText());
}

bool EntryDialog::check(const CheckRules &rules)
{
    // Cleared first, so any early return leaves isValid false; checkedAmount keeps the value of
    // the last check that passed.
    m_valid = false;
    Prompt &prompt = Prompt::instance();
    const QString title = Messages::systemTitle();
    const QDate today = AppClock::today();
    const QDate day = m_date->date();

    if (day > today
        && !prompt.ask(title, tr("您输入的时间大于当前系统时间，你确认输入正确吗？"))) {
        m_date->setFocus();
        return false;
    }
    // With daysBack 7, a day eight days back asks for confirmation and one seven days back does
    // not. Unlike the future-day question, declining here moves no focus.
    if (day.daysTo(today) > rules.daysBack
        && !prompt.ask(title, tr("您输入的时间比当前系统时间少%1天，你确认输入正确吗？")
                                  .arg(rules.daysBack)))
        return false;

    // An empty big category is always refused. An empty small category is questioned only when the
    // small list has items to choose from.
    if (rules.askAboutSmallCategory && m_item->currentText().isEmpty()) {
        if (m_bigItem->currentText().isEmpty()) {
            prompt.warn(title, tr("请至少选择一个帐务科目！"));
            return false;
        }
        if (m_item->count() > 0 && !prompt.ask(title, tr("您确认不填写帐务科目小类吗？")))
            return false;
    }

    const QString amountText = m_amountEdit->text();
    double amount = 0;
    if (!Amounts::parse(amountText, &amount)) {
        prompt.warn(title, tr("您输入的金额不是有效的数值，请重新输入！"));
        m_amountEdit->setFocus();
        return false;
    }
    if (const QString problem = Amounts::entryAmountProblem(amount); !problem.isEmpty()) {
        prompt.warn(title, problem);
        if (rules.focusAmountWhenNotPositive)
            m_amountEdit->setFocus();
        return false;
    }

    const Result<QString> categoryCode = chosenCategoryCode();
    if (!prompt.succeeded(categoryCode))
        return false;
    const Result<double> limitFound = m_lookup.categoryLimit(*categoryCode);
    if (!prompt.succeeded(limitFound))
        return false;
    const double limit = *limitFound;
    // A limit of 0 means no limit. With a limit of 500, an amount of 620 asks the user, and
    // declining returns focus to the amount.
    if (limit != 0 && amount > limit
        && !prompt.ask(title, tr("您录入的金额") + Amounts::money(amount) + tr("比设置的最大值")
                                  + Amounts::money(limit)
                                  + tr("要高，您确定输入的金额是正确的吗？"))) {
        m_amountEdit->setFocus();
        return false;
    }
    m_amount = amount;
    m_valid = true;
    return true;
}

bool EntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool onDate = watched == m_date || watched == m_date->findChild<QLineEdit *>();
    // A trigger of 0 means none was set. The event is still passed on, so the click otherwise
    // behaves as usual.
    if (onDate && m_dateResetTrigger != 0 && event->type() == m_dateResetTrigger)
        m_date->setDate(AppClock::today());
    return QDialog::eventFilter(watched, event);
}

void EntryDialog::showEvent(QShowEvent *event)
{
    // emplace destroys any guard already held before building the new one, so showing again after
    // a restore still holds a single guard.
    m_shown.emplace(m_context.session());
    QDialog::showEvent(event);
}

void EntryDialog::hideEvent(QHideEvent *event)
{
    // A dialog minimised with its main window is still open.
    if (!event->spontaneous())
        m_shown.reset();
    QDialog::hideEvent(event);
}
