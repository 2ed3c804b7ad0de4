/*
 * A modal notice shown before the hide key hides the program. prepare picks the text for the tray
 * or the task bar and unticks the box. acknowledge stores the box as the HotKey/HotKeyHint setting
 * and closes the dialog. DesktopHiding makes one instance, reuses it, and shows it only while that
 * setting reads "1".
 */
#include "app/ui/hotkey_hit_frm.h"

#include "data/appcontext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

Thotkey_hit_frm::Thotkey_hit_frm(AppContext &context, QWidget *parent)
    : AppDialog(context, parent),
      m_text(new QLabel(this)),
      m_noMore(new QCheckBox(tr("以后不再显示这个提示"), this))
{
    setObjectName(QStringLiteral("Thotkey_hit_frm"));
    setWindowTitle(tr("隐藏提示"));
    setModal(true);
    m_text->setObjectName(QStringLiteral("hint_lbl"));
    m_text->setWordWrap(true);
    m_noMore->setObjectName(QStringLiteral("nohint_chk"));

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto *message = new QHBoxLayout;
    message->addWidget(icon);
    // Stretch factor 1 lets the text take all the width beside the fixed 32-pixel icon.
    message->addWidget(m_text, 1);

    auto *ok = new QPushButton(tr("知道了"), this);
    ok->setObjectName(QStringLiteral("ok_btn"));
    // Enter presses 知道了, which saves the setting through acknowledge.
    ok->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_noMore);
    bottom->addStretch();
    bottom->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    setMinimumWidth(380);

    // Only this button writes the setting. Closing with Escape or the title bar rejects the dialog
    // and leaves the notice on.
    connect(ok, &QPushButton::clicked, this, &Thotkey_hit_frm::acknowledge);
}

void Thotkey_hit_frm::prepare(bool toTray)
{
    m_text->setText(toTray ? tr("快速隐藏只是把财务软件从屏幕上隐藏起来，程序并没有退出。"
                                "双击屏幕角落通知区域（托盘）里的本软件图标，就可以重新显示它。")
                           : tr("快速隐藏只是把财务软件最小化，程序并没有退出。"
                                "在任务栏里点击本软件，就可以重新显示它。"));
    // The dialog is reused, so a tick left from an earlier showing must not carry over.
    m_noMore->setChecked(false);
    // The two texts differ in length, so the dialog is resized to the current one.
    adjustSize();
}

void Thotkey_hit_frm::acknowledge()
{
    // An unticked box writes "1" again, so the notice keeps showing. A ticked box writes "0",
    // which stops DesktopHiding from calling this dialog.
    context().settings().setIniValue(QStringLiteral("HotKey"), QStringLiteral("HotKeyHint"),
                                     m_noMore->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    accept();
}
