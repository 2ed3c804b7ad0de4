/*
 * Builds the About dialog in its constructor: the window icon, the name with version() in a larger
 * bold font, a description, a grid of contact rows with copy buttons, an optional home-page link
 * and an OK button. Contact values come from ProjectContact; a row or the link appears only when
 * the build gives a value, so a build without any shows only name, description and OK.
 */
#include "app/ui/about_frm.h"

#include "app/projectcontact.h"
#include "data/ui/fileopener.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tabout_frm::Tabout_frm(AppContext &context, QWidget *parent) : AppDialog(context, parent)
{
    setObjectName(QStringLiteral("Tabout_frm"));
    setWindowTitle(tr("关于墨篱"));
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    auto *name = new QLabel(tr("墨篱家庭财务软件 %1").arg(version()), this);
    name->setObjectName(QStringLiteral("name_lbl"));
    QFont font = name->font();
    // Scaled from the label's own font: 10 points become 14.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    name->setFont(font);

    auto *contacts = new QGridLayout;
    // Each row number is fixed, so a missing mail leaves row 0 empty while the group stays on row
    // 1.
    const auto contactRow = [&](int row, const QString &label, const QString &value,
                                const QString &buttonName) {
        if (value.isEmpty())
            return;
        auto *text = new QLabel(value, this);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *copy = new QPushButton(tr("复制"), this);
        copy->setObjectName(buttonName);
        // The value is captured by copy, so the button copies the text as it was when the dialog
        // was built.
        connect(copy, &QPushButton::clicked, this,
                [value] { QApplication::clipboard()->setText(value); });
        contacts->addWidget(new QLabel(label, this), row, 0);
        contacts->addWidget(text, row, 1);
        contacts->addWidget(copy, row, 2);
    };
    contactRow(0, tr("电子邮件："), ProjectContact::mail(), QStringLiteral("copy_mail_btn"));
    contactRow(1, tr("用户交流："), ProjectContact::group(), QStringLiteral("copy_group_btn"));

    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(icon);
    head->addWidget(name, 1);
    layout->addLayout(head);
    layout->addWidget(new QLabel(tr("为一个家庭记下每天的收入和支出，看清钱花在了哪里。"), this));
    layout->addLayout(contacts);
    if (!ProjectContact::homePage().isEmpty()) {
        auto *link = new QLabel(
            QStringLiteral("<a href=\"%1\">%1</a>").arg(ProjectContact::homePage().toHtmlEscaped()),
            this);
        link->setObjectName(QStringLiteral("homepage_lbl"));
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(link, &QLabel::linkActivated, this, [](const QString &url) {
            // A link the desktop cannot open is passed with StaySilent.
            FileOpener::openWithDesktop(url, FileOpener::WhenNotOpened::StaySilent);
        });
        layout->addWidget(link);
    }
    // The OK button sits at the right under everything else.
    layout->addWidget(ok, 0, Qt::AlignRight);
}
