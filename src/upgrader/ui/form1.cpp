/*
 * Builds the upgrader's main window and drives a migration from it. The user picks an old file,
 * which is opened at once so that problems show early, and ticks the data sets to bring over. The
 * migrate button reopens that file and asks for confirmation. It then runs a Migration with the
 * progress window as its onlooker and reports either the failure or the success, with any rows
 * that were left out. The opened reader lives in m_old, and each run's Migration reads it through
 * a reference.
 */
#include "upgrader/ui/form1.h"

#include "data/appcontext.h"
#include "data/messages.h"
#include "data/ui/comboboxfill.h"
#include "data/ui/prompt.h"
#include "upgrader/migration.h"
#include "upgrader/oldledger.h"
#include "upgrader/ui/progress_frm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Links a data set to the object names of its check box and its mode box.
struct SetControls
{
    DataSet set;
    const char *check;
    const char *mode;
};

// The grid rows follow this order; the order of the chosen list comes from DataSets::all()
// instead.
const SetControls kControls[] = {
    {DataSet::Income, "income_chk", "income_cmb"}, {DataSet::Payout, "payout_chk", "payout_cmb"},
    {DataSet::Item, "item_chk", "item_cmb"},       {DataSet::Family, "family_chk", "family_cmb"},
    {DataSet::Autoer, "auto_chk", "autoer_cmb"},   {DataSet::Warn, "warn_chk", "warn_cmb"},
};

} // namespace

TForm1::TForm1(AppContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(tr("墨篱家庭财务数据迁升工具"));

    auto *notesGroup = new QGroupBox(tr("重要说明"), this);
    notesGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto *memo = new QPlainTextEdit(notesGroup);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setStyleSheet(QStringLiteral("color: red;"));
    memo->setPlainText(
        tr("1、迁升前，如果已经在新版本中录入了帐务，请先备份新版本的数据文件，迁升失败时不会丢失数据"
           "（迁升开始前本工具也会自动备份一次）。\n"
           "2、原数据文件一般在旧版本程序文件夹下的 database 文件夹中，例如 "
           "d:\\墨篱家庭财务软件\\database\\q7_V1.1.mdb。\n"
           "3、可以选择要迁升的数据，默认迁升全部数据；迁升后的“财务科目”和“家庭成员”数据为启用状态，"
           "可以在科目或成员管理中禁用。\n"
           "4、如果迁升失败，请重试；多次失败请联系软件作者。"));
    auto *notesLayout = new QVBoxLayout(notesGroup);
    notesLayout->addWidget(memo);

    auto *fileGroup = new QGroupBox(tr("数据文件"), this);
    fileGroup->setObjectName(QStringLiteral("GroupBox2"));
    auto *label = new QLabel(tr("原数据文件："), fileGroup);
    label->setObjectName(QStringLiteral("Label2"));
    m_fileName = new QLineEdit(fileGroup);
    m_fileName->setObjectName(QStringLiteral("filename_edt"));
    m_fileName->setReadOnly(true);
    auto *choose = new QToolButton(fileGroup);
    choose->setObjectName(QStringLiteral("BitBtn1"));
    choose->setText(QStringLiteral("…"));
    auto *fileLayout = new QHBoxLayout(fileGroup);
    fileLayout->addWidget(label);
    fileLayout->addWidget(m_fileName, 1);
    fileLayout->addWidget(choose);

    auto *setsGroup = new QGroupBox(tr("请选择要迁升的数据"), this);
    setsGroup->setObjectName(QStringLiteral("GroupBox3"));
    auto *setsLayout = new QGridLayout(setsGroup);
    int row = 0;
    for (const SetControls &controls : kControls) {
        auto *check = new QCheckBox(DataSets::caption(controls.set), setsGroup);
        check->setObjectName(QString::fromLatin1(controls.check));
        auto *mode = new QComboBox(setsGroup);
        mode->setObjectName(QString::fromLatin1(controls.mode));
        // Both maps are keyed by data set, so chosenSets and showEvent reach the controls without
        // using object names.
        m_checks.insert(controls.set, check);
        m_modes.insert(controls.set, mode);
        setsLayout->addWidget(check, row, 0);
        setsLayout->addWidget(mode, row, 1);
        ++row;
    }
    m_all = new QCheckBox(tr("全选"), setsGroup);
    m_all->setObjectName(QStringLiteral("all_chk"));
    m_all->setChecked(true);
    setsLayout->addWidget(m_all, row, 0);

    auto *migrate = new QPushButton(tr("迁升"), this);
    migrate->setObjectName(QStringLiteral("BitBtn2"));
    auto *quit = new QPushButton(tr("退出"), this);
    quit->setObjectName(QStringLiteral("BitBtn3"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(migrate);
    buttons->addWidget(quit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(notesGroup);
    layout->addWidget(fileGroup);
    layout->addWidget(setsGroup);
    layout->addLayout(buttons);

    auto *closeAction = new QAction(this);
    closeAction->setObjectName(QStringLiteral("Action1"));
    closeAction->setShortcut(Qt::Key_Escape);
    addAction(closeAction);

    // One progress window is made here and reused by every run, shown before it and hidden after
    // it.
    m_progress = new Tprogress_frm(this);

    connect(choose, &QToolButton::clicked, this, &TForm1::BitBtn1Click);
    connect(migrate, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_all, &QCheckBox::clicked, this, &TForm1::all_chkClick);
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // setChecked does not emit clicked, so all_chkClick does not run and init is called directly;
    // every data set starts ticked each time the window shows.
    m_all->setChecked(true);
    init();
    // The mode boxes are refilled each time the window shows. The run receives only chosenSets,
    // which reads the check boxes alone, so a mode choice does not reach it.
    for (QComboBox *mode : std::as_const(m_modes))
        ComboBoxFill::constDataToCombobox(0, -1, mode, tr("覆盖"), 0, {tr("覆盖")});
}

void TForm1::mousePressEvent(QMouseEvent *event)
{
    // A click on the window's own background closes it, as Esc does.
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) {
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TForm1::init()
{
    for (QCheckBox *check : std::as_const(m_checks))
        check->setChecked(true);
}

void TForm1::all_chkClick(bool checked)
{
    // Unchecking leaves each data set as the user set it.
    if (checked)
        init();
}

QList<DataSet> TForm1::chosenSets() const
{
    QList<DataSet> sets;
    for (const DataSet set : DataSets::all()) {
        // A data set goes to the run only when its own box is ticked; the all box is not
        // consulted.
        if (m_checks.value(set)->isChecked())
            sets << set;
    }
    return sets;
}

bool TForm1::openOldFile()
{
    // m_old is cleared first, so a failed open leaves no reader from an earlier file behind.
    m_old.reset();
    // The new ledger's path is passed so that the new file itself can be turned down as the old
    // one.
    const Result<std::shared_ptr<OldLedger>> opened =
        Migration::openOldFile(m_fileName->text(), m_context.paths().databaseFile());
    if (!Prompt::instance().succeeded(opened))
        return false;
    m_old = *opened;
    return true;
}

void TForm1::BitBtn1Click()
{
    const QString chosen = Prompt::instance().openFile(
        tr("选择原数据文件"), QFileInfo(m_fileName->text()).absolutePath(),
        tr("ACCESS数据库文件(*.mdb);;所有文件(*)"));
    // A cancelled choice keeps the file chosen before.
    if (!chosen.isEmpty())
        m_fileName->setText(chosen);
    // With no file at all, nothing is opened. Otherwise the current file is opened right away, so
    // its problems show as soon as it is chosen.
    if (m_fileName->text().isEmpty())
        return;
    openOldFile();
}

void TForm1::BitBtn2Click()
{
    Prompt &prompt = Prompt::instance();
    if (m_fileName->text().isEmpty()) {
        prompt.info(Messages::systemTitle(), tr("旧数据文件不能为空,请您制定旧数据文件"));
        m_fileName->setFocus();
        return;
    }
    // The old file is read again as it is now: it may have changed, or become readable,
    // since it was chosen.
    if (!openOldFile())
        return;
    if (!prompt.ask(Messages::systemTitle(), tr("您确认要将设置好的数据迁升到新的财务软件中吗?")))
        return;
    m_progress->show();
    // Migration keeps a reference to the reader. m_old holds the reader until the next open, so it
    // outlives this run.
    Migration migration(m_context, *m_old);
    const Result<Migration::Summary> summary = migration.run(chosenSets(), *m_progress);
    // The progress window is hidden before either message, whether the run succeeded or failed.
    m_progress->hide();
    if (!summary) {
        prompt.report(summary.failure());
        return;
    }
    // An empty text means no row was left out, and the success message then stands alone.
    const QString leftOut = Migration::leftOutText(*summary);
    prompt.info(Messages::systemTitle(), leftOut.isEmpty()
                                             ? Migration::succeededMessage()
                                             : Migration::succeededMessage() + QLatin1Char('\n') + leftOut);
}
