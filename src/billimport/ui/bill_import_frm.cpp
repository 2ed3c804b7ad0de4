/*
 * Shows the bill's transactions in a grid backed by an ImportPreviewModel, which takes over the
 * preview, the proposer and the member list. The grid edits the model directly, and the model's
 * countsChanged signal keeps the summary label current. "导入" runs importTicked, which checks the
 * ticks and the uncategorised rows, writes through BillImporter::write and lets the dialog close
 * only when the write succeeds. "分类规则…" opens the rule dialog seeded from the current row; when
 * rules changed, it reloads the proposer into the model so that undecided rows are proposed again.
 */
#include "billimport/ui/bill_import_frm.h"

#include "billimport/ui/bill_rule_frm.h"
#include "billimport/ui/importpreviewmodel.h"
#include "billimport/ui/importrowdelegate.h"
#include "data/appcontext.h"
#include "data/messages.h"
#include "data/ui/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Tbill_import_frm::Tbill_import_frm(AppContext &context, ImportPreview preview,
                                   CategoryProposer proposer,
                                   QList<QPair<QString, QString>> members, QWidget *parent)
    : AppDialog(context, parent)
{
    setObjectName(QStringLiteral("Tbill_import_frm"));
    setWindowTitle(tr("导入账单"));
    setModal(true);
    // Taken before the move below, because preview must not be read once the model owns it.
    const QString sourceName = preview.sourceName;
    m_model = new ImportPreviewModel(std::move(preview), std::move(proposer), std::move(members), this);

    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("counts_lbl"));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("preview_grid"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new ImportRowDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Together with the clicked handler below, these triggers let a single click open a category,
    // member or purse list.
    m_grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed);
    m_grid->setWordWrap(false);
    // Rows are sized from the font height plus 8 pixels of padding rather than the style's
    // default.
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    m_grid->verticalHeader()->hide();
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // Only the first nine columns get a fixed starting width; any later column keeps its default,
    // and the last one stretches to fill the grid.
    const int widths[] = {44, 130, 60, 90, 150, 80, 110, 110, 260};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_grid->setColumnWidth(column, widths[column]);

    auto *all = new QPushButton(tr("全选"), this);
    all->setObjectName(QStringLiteral("tickAll_btn"));
    auto *none = new QPushButton(tr("全不选"), this);
    none->setObjectName(QStringLiteral("tickNone_btn"));
    auto *rules = new QPushButton(tr("分类规则…"), this);
    rules->setObjectName(QStringLiteral("rules_btn"));
    rules->setToolTip(tr("例如：交易对方包含“美团”的记为 餐饮/午餐"));
    auto *write = new QPushButton(tr("导入"), this);
    write->setObjectName(QStringLiteral("import_btn"));
    write->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    // Only "导入" stays the default button, so Enter imports instead of pressing whichever button
    // has focus.
    for (QPushButton *button : {all, none, rules, cancel})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addWidget(rules);
    buttons->addStretch(1);
    buttons->addWidget(write);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    auto *source = new QLabel(sourceName, this);
    source->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(source);
    layout->addWidget(m_counts);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(1000, 560);

    connect(m_model, &ImportPreviewModel::countsChanged, this, &Tbill_import_frm::showCounts);
    // One click on a category, member or purse opens its list.
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The model's flags decide editability, so cells of rows that cannot be ticked, and cells
        // that do not matter for a row's kind, never open an editor.
        if (m_model->flags(index) & Qt::ItemIsEditable)
            m_grid->edit(index);
    });
    connect(all, &QPushButton::clicked, this, [this] { m_model->setAllTicked(true); });
    connect(none, &QPushButton::clicked, this, [this] { m_model->setAllTicked(false); });
    connect(rules, &QPushButton::clicked, this, &Tbill_import_frm::showRules);
    // The dialog closes only when importTicked returns true; a refusal or a failed write keeps it
    // open with the user's ticks and choices intact.
    connect(write, &QPushButton::clicked, this, [this] {
        if (importTicked())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the first text, since countsChanged only fires after a change.
    showCounts();
}

// For example, 12 rows, 9 ticked and 2 without a category give "共 12 笔交易，勾选了 9 笔，其中 2 笔还没有科目…"
// followed by the fixed sentence about grey rows.
void Tbill_import_frm::showCounts()
{
    const int rows = m_model->rowCount();
    const int ticked = m_model->tickedCount();
    const int open = m_model->uncategorisedCount();
    QString text = tr("共 %1 笔交易，勾选了 %2 笔").arg(rows).arg(ticked);
    if (open > 0)
        text += tr("，其中 %1 笔还没有科目：点击“科目”一格选择").arg(open);
    m_counts->setText(text + tr("。灰色的行不是收支，或已经导入过。"));
}

bool Tbill_import_frm::importTicked()
{
    Prompt &prompt = Prompt::instance();
    const QString title = Messages::systemTitle();
    // Importing nothing is refused with a message, and the dialog stays open.
    if (m_model->tickedCount() == 0) {
        prompt.info(title, tr("没有勾选要导入的交易。"));
        return false;
    }
    // Ticked rows without a category are left out of the write, so the user must agree to go on
    // without them.
    const int open = m_model->uncategorisedCount();
    if (open > 0
        && !prompt.ask(title, tr("有 %1 笔勾选的交易还没有科目，它们不会导入。是否继续？").arg(open)))
        return false;
    // The model's current preview and proposer are passed, so edits made in the grid and rules
    // changed in this session are what gets written.
    const Result<ImportSummary> summary =
        BillImporter::write(context(), m_model->preview(), m_model->proposer());
    if (!prompt.succeeded(summary))
        return false;
    prompt.info(title, summary->text());
    return true;
}

void Tbill_import_frm::showRules()
{
    // The current row, if there is one, seeds the new rule; with no current row the rule form
    // starts empty.
    const QModelIndex current = m_grid->currentIndex();
    BillRule proposed;
    if (current.isValid()) {
        const ImportRow &row = m_model->preview().rows[current.row()];
        proposed.counterpartyContains = row.transaction.counterparty;
        proposed.categoryCode = row.proposal.categoryCode;
        proposed.memberCode = row.proposal.memberCode;
    }
    Tbill_rule_frm rules(context(), m_model->proposer().categories(), m_model->members(), proposed, this);
    rules.exec();
    // Nothing is reloaded when no rule was added or removed.
    if (!rules.changed())
        return;
    // The proposer is read back from storage rather than patched. setProposer then reproposes
    // every row the user has not chosen by hand. If loading fails, the model keeps its old
    // proposer.
    Result<CategoryProposer> proposer = CategoryProposer::load(context());
    if (Prompt::instance().succeeded(proposer))
        m_model->setProposer(*proposer);
}
