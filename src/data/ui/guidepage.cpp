#include "data/ui/guidepage.h"

#include "data/appcontext.h"
#include "data/ui/prompt.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

GuidePage::GuidePage(AppContext &context, Place place, QWidget *parent)
    : QDialog(parent), m_context(context), m_place(place)
{
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    layout->addStretch(1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto addTo = [&](const char *name, const QString &text) {
        QPushButton *button = addButton(name, text);
        buttons->addWidget(button);
        return button;
    };
    QPushButton *prior = addTo("prior_btn", tr("上一步"));
    QPushButton *next = addTo("next_btn", tr("下一步"));
    buttons->addSpacing(16);
    QPushButton *cancel = addTo("cancel_btn", place == Place::Last ? tr("完  成") : tr("取    消"));

    prior->setEnabled(place != Place::First);
    next->setEnabled(place != Place::Last);
    // Enter in a field moves on, as the button the page leads with.
    (place == Place::Last ? cancel : next)->setDefault(true);

    connect(prior, &QPushButton::clicked, this, [this] { done(Back); });
    connect(next, &QPushButton::clicked, this, [this] {
        if (leaveForward())
            done(Forward);
    });
    connect(cancel, &QPushButton::clicked, this, &GuidePage::cancelOrFinish);
}

// A page that goes while it is shown takes its guard with it.
GuidePage::~GuidePage() = default;

void GuidePage::enter(bool) {}

bool GuidePage::leaveForward()
{
    return true;
}

void GuidePage::finish() {}

QPushButton *GuidePage::addButton(const char *name, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

void GuidePage::cancelOrFinish()
{
    if (m_place == Place::Last) {
        finish();
        done(Finished);
    } else if (Prompt::instance().ask(Messages::systemTitle(), tr("您确定要退出该向导吗？"))) {
        reject();
    }
}

void GuidePage::initGuideForm()
{
    // The layout sets the least size the controls need, which the settings cannot undercut.
    if (layout())
        layout()->activate();
    // A size that is missing or no number leaves the page in the size its controls ask for,
    // rather than the missing marker's 99999 pixels.
    const QSize natural = sizeHint().expandedTo(minimumSizeHint());
    const IniFile &settings = m_context.settings();
    const int width = settings.readInt(QStringLiteral("guide"), QStringLiteral("width"), 0);
    const int height = settings.readInt(QStringLiteral("guide"), QStringLiteral("height"), 0);
    resize(width > 0 ? width : natural.width(), height > 0 ? height : natural.height());

    // Centred in its final size, so the first page is centred as well as the later ones.
    QScreen *shownOn = parentWidget() ? parentWidget()->screen() : screen();
    if (!shownOn)
        return;
    const QRect area = shownOn->availableGeometry();
    move(area.x() + area.width() / 2 - this->width() / 2,
         area.y() + area.height() / 2 - this->height() / 2);
}

void GuidePage::refuse(const QString &message, QWidget *focus)
{
    Prompt::instance().warn(Messages::systemTitle(), message);
    if (focus)
        focus->setFocus();
}

QLabel *GuidePage::addParagraph(const QStringList &parts, Emphasis emphasis)
{
    auto *label = new QLabel(parts.join(QString()), this);
    label->setWordWrap(true);
    if (emphasis == Emphasis::Heading) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        label->setFont(font);
    }
    m_body->addWidget(label);
    return label;
}

void GuidePage::showEvent(QShowEvent *event)
{
    m_shown.emplace(m_context.session());
    QDialog::showEvent(event);
}

void GuidePage::hideEvent(QHideEvent *event)
{
    // A page minimised with its main window is still open.
    if (!event->spontaneous())
        m_shown.reset();
    QDialog::hideEvent(event);
}
