/*
 * Shows the booking-hint text. Showing the dialog lists only today's categories. Picking a period
 * in the combo box appends that period's categories, most frequent first. Both come from EntryHint
 * for the kind held in m_kind. A DialogOpenGuard is held from show to hide.
 */
#include "ledger/ui/insert_hint_frm.h"

#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "ledger/entryhint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tinsert_hint_frm::Tinsert_hint_frm(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_context(context)
{
    setObjectName(QStringLiteral("Tinsert_hint_frm"));
    setWindowTitle(tr("录入提示"));
    setModal(true);
    resize(420, 360);

    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("cyc_cmb"));
    for (const auto &period : periods())
        m_period->addItem(period.first, period.second);
    // Starts with no period chosen, so the placeholder shows until the user picks one.
    m_period->setCurrentIndex(-1);
    m_period->setPlaceholderText(tr("请选择周期"));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *exit = new QPushButton(tr("退出"), this);
    exit->setObjectName(QStringLiteral("SpeedButton1"));
    exit->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(tr("周期："), this);
    label->setBuddy(m_period);
    top->addWidget(label);
    top->addWidget(m_period, 1);
    top->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_text, 1);

    // The item's data is its day count from periods(), for example 7 for the one-week item.
    // activated fires on every user pick, so re-picking the same period reloads the text.
    connect(m_period, &QComboBox::activated, this, [this](int index) {
        fillText(m_period->itemData(index).toInt(), m_period->itemText(index));
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

QList<QPair<QString, int>> Tinsert_hint_frm::periods()
{
    return {{tr("昨天录入科目"), 1},     {tr("近两天录入科目"), 2},   {tr("近一周录入科目"), 7},
            {tr("近半个月录入科目"), 15}, {tr("近一个月录入科目"), 30}, {tr("近两个月录入科目"), 60},
            {tr("近半年录入科目"), 180}};
}

void Tinsert_hint_frm::fillText(int days, const QString &periodName)
{
    const Result<EntryHint::Lines> found = EntryHint(m_context).getHintText(m_kind, days);
    // On a failed lookup the headings still appear, with empty lists beneath them.
    const EntryHint::Lines lines = Prompt::instance().succeeded(found) ? *found : EntryHint::Lines();
    QStringList text;
    text << tr("今日已录入科目有:") << lines.today;
    // A blank line separates the today block from the period block. With days 0 only the today
    // block is written.
    if (days > 0)
        text << QString() << periodName + tr("有(按录入频率从高到低排列):") << lines.period;
    m_text->setPlainText(text.join(QLatin1Char('\n')));
}

void Tinsert_hint_frm::showEvent(QShowEvent *event)
{
    // The guard is created before the base show handling and destroyed on hide.
    m_shown.emplace(m_context.session());
    QDialog::showEvent(event);
    // Each showing resets the text to today only, whatever period was last picked.
    fillText(0);
}

void Tinsert_hint_frm::hideEvent(QHideEvent *event)
{
    m_shown.reset();
    QDialog::hideEvent(event);
}
