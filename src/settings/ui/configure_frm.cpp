/*
 * Builds the four-page settings dialog: a list on the left picks a page in a stack. Every field is
 * filled from Preferences::load each time the dialog is shown, and 确定 writes them back through
 * Preferences::save. The pages are built in the constructor before any connection that uses their
 * members. The Hooks let the caller apply autostart, report that the hide key is unavailable and
 * set the auto-hide minutes. A successful save also updates the session's export folder and
 * rewrites the backup task's cycle.
 */
#include "settings/ui/configure_frm.h"

#include "data/appcontext.h"
#include "data/hotkeytext.h"
#include "data/ui/prompt.h"
#include "data/ui/viewoperations.h"
#include "settings/ui/hotkeyedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QCheckBox *checkBox(QWidget *parent, const QString &text, const QString &name)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QSpinBox *spinBox(QWidget *parent, const QString &name, int low, int high)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    return box;
}

// A row of texts and fields: "如果经过 [3] 分钟没有任何操作则自动最小化".
QHBoxLayout *sentence(std::initializer_list<QWidget *> parts)
{
    auto *row = new QHBoxLayout;
    for (QWidget *part : parts)
        row->addWidget(part);
    // The stretch keeps the parts together on the left instead of spreading them across the group.
    row->addStretch(1);
    return row;
}

// Each page starts with a bold heading at 1.2 times the label's font size. Callers add their
// groups to the QVBoxLayout installed on the returned widget.
QWidget *page(QWidget *parent, const QString &title)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(widget);
    auto *heading = new QLabel(title, widget);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    heading->setFont(font);
    layout->addWidget(heading);
    return widget;
}

} // namespace

Tconfigure_frm::Tconfigure_frm(AppContext &context, Hooks hooks, QWidget *parent)
    : AppDialog(context, parent), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Tconfigure_frm"));
    setWindowTitle(tr("系统设置"));
    setModal(true);

    // The page list has a fixed width, so extra dialog width goes to the pages.
    m_pageList = new QListWidget(this);
    m_pageList->setObjectName(QStringLiteral("page_lst"));
    m_pageList->addItems({tr("基本信息"), tr("数据显示"), tr("文件目录"), tr("数据安全")});
    m_pageList->setFixedWidth(110);
    m_pages = new QStackedWidget(this);
    // The page builders create the member widgets, so these calls must come before the connections
    // below that use them, m_autoRun in particular. Each page's index in the stack matches its row
    // in the list.
    m_pages->addWidget(basicPage());
    m_pages->addWidget(displayPage());
    m_pages->addWidget(folderPage());
    m_pages->addWidget(safetyPage());
    // Picking a row shows its page. showPage also moves the row when it is called directly.
    connect(m_pageList, &QListWidget::currentRowChanged, this, &Tconfigure_frm::showPage);

    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    auto *reset = new QPushButton(tr("还原默认值"), this);
    reset->setObjectName(QStringLiteral("reset_btn"));
    // The dialog closes only when save succeeds. A rejected hide key or a settings file that
    // cannot be written keeps it open.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &Tconfigure_frm::resetToDefaults);
    // The autostart entry follows the box at once, saved or not.
    connect(m_autoRun, &QCheckBox::toggled, this, [this](bool on) {
        // fillFrom's setChecked also emits toggled when the stored value differs from the box, so
        // loading the dialog can call this hook too.
        if (m_hooks.setAutostart)
            m_hooks.setAutostart(on);
    });

    auto *body = new QHBoxLayout;
    body->addWidget(m_pageList);
    body->addWidget(m_pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(640, 460);
}

QWidget *Tconfigure_frm::basicPage()
{
    QWidget *widget = page(this, tr("基本信息设置"));
    // The static_cast relies on page() having installed a QVBoxLayout, as each page builder below
    // assumes.
    auto *layout = static_cast<QVBoxLayout *>(widget->layout());

    auto *options = new QGroupBox(tr("选项"), widget);
    auto *optionRows = new QVBoxLayout(options);
    m_autoRun = checkBox(options, tr("开机时自动运行"), QStringLiteral("autoRun_chk"));
    m_withoutPassword = checkBox(options, tr("以非密码模式登录（登录时不用输入密码验证）（不推荐）"),
                                 QStringLiteral("isPwd_chk"));
    // The box is disabled: it shows the stored value but cannot be changed, and fromFields writes
    // that value back as it stands.
    m_withoutPassword->setEnabled(false);
    m_hideLock = checkBox(options, tr("软件最小化后自动加锁（推荐）"), QStringLiteral("hidelock_chk"));
    // The display order follows these addWidget calls, not the order in which the boxes were
    // created.
    optionRows->addWidget(m_autoRun);
    optionRows->addWidget(m_withoutPassword);
    m_overview = checkBox(options, tr("登录后显示概览"), QStringLiteral("overview_chk"));
    optionRows->addWidget(m_hideLock);
    optionRows->addWidget(m_overview);
    layout->addWidget(options);

    auto *hideKey = new QGroupBox(tr("热键隐藏（方便快捷的隐藏财务软件）"), widget);
    auto *hideKeyRows = new QVBoxLayout(hideKey);
    m_hideKey = new HotKeyEdit(hideKey);
    m_hideKey->setObjectName(QStringLiteral("HotKey1"));
    hideKeyRows->addLayout(sentence({new QLabel(tr("热键定义"), hideKey), m_hideKey}));
    m_hideKeyNote = new QLabel(hideKey);
    m_hideKeyNote->setObjectName(QStringLiteral("hotkey_note_lbl"));
    m_hideKeyNote->setWordWrap(true);
    // The red note stays hidden unless load gets a text from the hideKeyUnavailable hook.
    m_hideKeyNote->setStyleSheet(QStringLiteral("color: #b00000"));
    hideKeyRows->addWidget(m_hideKeyNote);
    m_askPassword = checkBox(hideKey, tr("恢复显示时需要输入密码（推荐）"), QStringLiteral("showpassword_chk"));
    // The box is hidden but still filled and read, so its stored value passes through a save
    // unchanged.
    m_askPassword->hide();
    layout->addWidget(hideKey);

    auto *autoHide = new QGroupBox(tr("自动最小化（保护你的财务隐私）"), widget);
    // 0..30 minutes is the same range Preferences::load clamps to; 0 turns auto-hide off.
    m_hideMinutes = spinBox(autoHide, QStringLiteral("hideMinute_edt"), 0, 30);
    auto *autoHideRows = new QVBoxLayout(autoHide);
    autoHideRows->addLayout(sentence({new QLabel(tr("如果经过"), autoHide), m_hideMinutes,
                                      new QLabel(tr("分钟没有任何操作则自动最小化"), autoHide)}));
    layout->addWidget(autoHide);

    auto *reminder = new QGroupBox(tr("记帐提醒功能"), widget);
    m_reminder = checkBox(reminder, tr("开启记帐提醒功能，即在当天入账前，定时提醒入账"),
                          QStringLiteral("clock_chk"));
    (new QVBoxLayout(reminder))->addWidget(m_reminder);
    layout->addWidget(reminder);
    layout->addStretch(1);
    return widget;
}

QWidget *Tconfigure_frm::displayPage()
{
    QWidget *widget = page(this, tr("数据显示设置"));
    auto *layout = static_cast<QVBoxLayout *>(widget->layout());
    auto *periods = new QGroupBox(tr("显示周期"), widget);
    auto *periodRows = new QVBoxLayout(periods);
    const auto period = [&](const QString &text, const QString &name) {
        // Every period runs from 1 to 6 months, matching the clamps in Preferences::load.
        QSpinBox *box = spinBox(periods, name, 1, 6);
        periodRows->addLayout(sentence({new QLabel(text, periods), box,
                                        new QLabel(tr("个月的数据"), periods)}));
        return box;
    };
    m_incomeList = period(tr("收入录入界面显示近"), QStringLiteral("income_inst_cyc_edt"));
    m_incomeQuery = period(tr("收入查询界面显示近"), QStringLiteral("income_qry_cyc_edt"));
    m_payoutList = period(tr("支出录入界面显示近"), QStringLiteral("payout_inst_cyc_edt"));
    m_payoutQuery = period(tr("支出查询界面显示近"), QStringLiteral("payout_qry_cyc_edt"));
    layout->addWidget(periods);

    auto *view = new QGroupBox(tr("显示方式"), widget);
    m_viewType = new QComboBox(view);
    m_viewType->setObjectName(QStringLiteral("view_type_cmb"));
    // Index 1 is 文本. fillFrom and fromFields map textView to and from that index.
    m_viewType->addItems({tr("表格"), tr("文本")});
    (new QVBoxLayout(view))->addLayout(sentence({new QLabel(tr("帐务数据默认显示方式："), view), m_viewType}));
    layout->addWidget(view);

    auto *colour = new QGroupBox(tr("显示颜色"), widget);
    m_colourSample = new QFrame(colour);
    m_colourSample->setObjectName(QStringLiteral("color_shp"));
    m_colourSample->setFixedSize(60, 20);
    m_colourSample->setFrameShape(QFrame::Box);
    // Auto-fill makes the Window colour set by paintColourSample show as the sample's background.
    m_colourSample->setAutoFillBackground(true);
    auto *pick = new QPushButton(tr("自定义颜色"), colour);
    pick->setObjectName(QStringLiteral("color_btn"));
    connect(pick, &QPushButton::clicked, this, &Tconfigure_frm::pickColour);
    (new QVBoxLayout(colour))->addLayout(sentence({new QLabel(tr("当日录入数据颜色显示为："), colour),
                                                   m_colourSample, pick}));
    layout->addWidget(colour);
    layout->addStretch(1);
    return widget;
}

// Appends a read-only path field and its … button to the group's QVBoxLayout, which must already
// be installed. The button's object name is the field's name plus "_btn".
QLineEdit *Tconfigure_frm::folderField(QWidget *group, const QString &name, const QString &title)
{
    auto *edit = new QLineEdit(group);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    auto *browse = new QToolButton(group);
    browse->setObjectName(name + QStringLiteral("_btn"));
    browse->setText(QStringLiteral("…"));
    connect(browse, &QToolButton::clicked, this, [edit, title] {
        const QString folder = Prompt::instance().pickFolder(title, edit->text());
        // An empty pick leaves the path as it was.
        if (!folder.isEmpty())
            edit->setText(folder);
    });
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    static_cast<QVBoxLayout *>(group->layout())->addLayout(row);
    return edit;
}

QWidget *Tconfigure_frm::folderPage()
{
    QWidget *widget = page(this, tr("文件目录设置"));
    auto *layout = static_cast<QVBoxLayout *>(widget->layout());
    auto *folders = new QGroupBox(tr("文件目录"), widget);
    auto *rows = new QVBoxLayout(folders);
    rows->addWidget(new QLabel(tr("数据导出文件路径："), folders));
    m_exportFolder = folderField(folders, QStringLiteral("exportDate_edt"), tr("数据导出文件路径"));
    layout->addWidget(folders);
    layout->addStretch(1);
    return widget;
}

QWidget *Tconfigure_frm::safetyPage()
{
    QWidget *widget = page(this, tr("数据安全设置"));
    auto *layout = static_cast<QVBoxLayout *>(widget->layout());
    auto *folders = new QGroupBox(tr("文件路径"), widget);
    auto *rows = new QVBoxLayout(folders);
    rows->addWidget(new QLabel(tr("数据备份路径："), folders));
    m_backupFolder = folderField(folders, QStringLiteral("backUpFile_edt"), tr("数据备份路径"));
    layout->addWidget(folders);
    auto *cycle = new QGroupBox(tr("自动备份周期"), widget);
    // The backup months also set the automatic backup task's cycle when the dialog saves.
    m_backupMonths = spinBox(cycle, QStringLiteral("bak_cyc_edt"), 1, 6);
    (new QVBoxLayout(cycle))->addLayout(sentence({new QLabel(tr("每隔"), cycle), m_backupMonths,
                                                  new QLabel(tr("月备份一次"), cycle)}));
    layout->addWidget(cycle);
    layout->addStretch(1);
    return widget;
}

void Tconfigure_frm::showEvent(QShowEvent *event)
{
    load();
    // Each showing starts on the first page with the stored values, so edits dropped with 取消 do
    // not come back.
    showPage(0);
    AppDialog::showEvent(event);
}

void Tconfigure_frm::showPage(int index)
{
    // Indexes outside the stack are ignored. This includes the -1 that currentRowChanged sends
    // when the list has no current row.
    if (index < 0 || index >= m_pages->count())
        return;
    m_pages->setCurrentIndex(index);
    // The check skips moving the row when the call came from the list's own signal.
    if (m_pageList->currentRow() != index)
        m_pageList->setCurrentRow(index);
}

void Tconfigure_frm::load()
{
    fillFrom(Preferences::load(context().settings(), context().paths()));
    // Without a hook, the note is empty and stays hidden.
    const QString unavailable = m_hooks.hideKeyUnavailable ? m_hooks.hideKeyUnavailable() : QString();
    m_hideKeyNote->setText(unavailable);
    m_hideKeyNote->setVisible(!unavailable.isEmpty());
}

void Tconfigure_frm::fillFrom(const Preferences &p)
{
    m_autoRun->setChecked(p.autoRun);
    m_withoutPassword->setChecked(p.loginWithoutPassword);
    m_hideLock->setChecked(p.hideLock);
    m_askPassword->setChecked(p.askPasswordOnShow);
    // The key field gets the text load produced: canonical when it names a key, the stored text
    // otherwise.
    m_hideKey->setText(p.hideKey);
    m_hideMinutes->setValue(p.hideMinutes);
    m_reminder->setChecked(p.bookingReminder);
    m_overview->setChecked(p.overviewAtLogin);
    m_incomeList->setValue(p.incomeListMonths);
    m_incomeQuery->setValue(p.incomeQueryMonths);
    m_payoutList->setValue(p.payoutListMonths);
    m_payoutQuery->setValue(p.payoutQueryMonths);
    m_viewType->setCurrentIndex(p.textView ? 1 : 0);
    m_todayColor = p.todayColor;
    // The colour is kept as text in m_todayColor, and the sample is repainted from it.
    paintColourSample();
    m_exportFolder->setText(p.exportFolder);
    m_backupFolder->setText(p.backupFolder);
    m_backupMonths->setValue(p.backupMonths);
}

Preferences Tconfigure_frm::fromFields() const
{
    Preferences p;
    p.autoRun = m_autoRun->isChecked();
    p.loginWithoutPassword = m_withoutPassword->isChecked();
    p.hideLock = m_hideLock->isChecked();
    p.askPasswordOnShow = m_askPassword->isChecked();
    // The key text is raw here; save makes it canonical.
    p.hideKey = m_hideKey->text();
    p.hideMinutes = m_hideMinutes->value();
    p.bookingReminder = m_reminder->isChecked();
    p.overviewAtLogin = m_overview->isChecked();
    p.incomeListMonths = m_incomeList->value();
    p.incomeQueryMonths = m_incomeQuery->value();
    p.payoutListMonths = m_payoutList->value();
    p.payoutQueryMonths = m_payoutQuery->value();
    // Any index other than 1 counts as the table view.
    p.textView = m_viewType->currentIndex() == 1;
    p.todayColor = m_todayColor;
    p.exportFolder = m_exportFolder->text();
    p.backupFolder = m_backupFolder->text();
    p.backupMonths = m_backupMonths->value();
    return p;
}

bool Tconfigure_frm::save()
{
    Preferences preferences = fromFields();
    // canonicalText gives an empty text both for an empty field and for text that names no key.
    // The warning then tells the two cases apart: a blank field gets the first message, and
    // anything else is quoted in the second.
    preferences.hideKey = HotKeyText::canonicalText(preferences.hideKey);
    if (preferences.hideKey.isEmpty()) {
        // Nothing is written: a key that does not parse would only register nothing.
        const QString shown = m_hideKey->text().trimmed();
        Prompt::instance().warn(
            Messages::systemTitle(),
            (shown.isEmpty() ? tr("没有设置隐藏程序的热键。")
                             : tr("“%1”不是可以使用的热键。").arg(shown))
                + QLatin1Char('\n')
                + tr("请点击“热键定义”一栏，再按下要使用的键，例如 F8 或 Ctrl+Alt+H。"));
        // Switches to the basic page and focuses the key field so the user can fix it.
        showPage(0);
        m_hideKey->setFocus();
        return false;
    }
    // The whole file is written at once. On failure the dialog stays open with the fields as they
    // were, and the settings path is shown to the user.
    if (!preferences.save(context().settings(), context().paths())) {
        Prompt::instance().error(Messages::systemTitle(),
                                 tr("设置无法保存：设置文件不能写入。\n%1").arg(context().settings().path()));
        return false;
    }
    // The field now shows the canonical form that was written.
    m_hideKey->setText(preferences.hideKey);
    if (m_hooks.setAutoHideMinutes)
        m_hooks.setAutoHideMinutes(preferences.hideMinutes);
    // The session takes the new export folder at once.
    context().session().exportFolder = preferences.exportFolder;
    // The backup task is rewritten with the new month count, and the result goes to
    // Prompt::succeeded. save returns true either way, because the settings file has already been
    // written.
    Prompt::instance().succeeded(BackupTaskSettings::rewrite(context(), preferences.backupMonths));
    return true;
}

void Tconfigure_frm::resetToDefaults()
{
    // The reset needs confirmation because it writes the file straight away, without waiting for
    // 确定.
    if (!Prompt::instance().ask(Messages::systemTitle(),
                                tr("您确定要将所有的设置都还原到系统初始默认状态吗？")))
        return;
    // The defaults go straight to the file, and load then refills the fields from it. The dialog
    // therefore shows what was stored, including the canonical hide key and the note.
    const Preferences defaults = Preferences::defaults(context().paths());
    if (!defaults.save(context().settings(), context().paths())) {
        Prompt::instance().error(Messages::systemTitle(),
                                 tr("设置无法保存：设置文件不能写入。\n%1").arg(context().settings().path()));
        return;
    }
    // The backup task follows the default month count as well.
    Prompt::instance().succeeded(BackupTaskSettings::rewrite(context(), defaults.backupMonths));
    load();
}

void Tconfigure_frm::pickColour()
{
    const QString chosen = Prompt::instance().pickColor(tr("自定义颜色"), m_todayColor);
    // An empty pick keeps the current colour.
    if (!chosen.isEmpty())
        m_todayColor = chosen;
    paintColourSample();
    Prompt::instance().info(Messages::systemTitle(), m_todayColor);
}

void Tconfigure_frm::paintColourSample()
{
    QPalette palette = m_colourSample->palette();
    // ViewOperations::colorFromSetting turns the stored colour text, "clFuchsia" by default, into
    // the QColor painted here.
    palette.setColor(QPalette::Window, ViewOperations::colorFromSetting(m_todayColor));
    m_colourSample->setPalette(palette);
}
