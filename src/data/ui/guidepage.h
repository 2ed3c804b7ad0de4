#pragma once

#include "data/ui/dialogopenguard.h"

#include <QDialog>

#include <optional>

class AppContext;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One page of a set-up wizard: the page's own controls above the buttons every page shares,
// prior_btn "上一步", next_btn "下一步" and cancel_btn, which reads "取    消" and asks before
// closing, or "完  成" on the last page. Esc closes the page at once. The page ends with the
// outcome that tells its wizard where to go; GuideWizard runs the pages one at a time.
class GuidePage : public QDialog
{
    Q_OBJECT
public:
    enum class Place { First, Middle, Last };
    // How the page was closed: exec() returns one of these.
    enum Outcome { Closed = QDialog::Rejected, Forward = QDialog::Accepted + 1, Back, Finished };

    GuidePage(AppContext &context, Place place, QWidget *parent = nullptr);
    ~GuidePage() override;

    // Fills the page as it comes on screen. A page returned to still shows what it showed
    // when it was left, so it only fills what may have changed meanwhile.
    virtual void enter(bool returnedTo);

    // Centres the page on its screen in the size the [guide] settings give.
    void initGuideForm();

    Place place() const { return m_place; }

protected:
    AppContext &context() const { return m_context; }
    // Where the page puts its own controls.
    QVBoxLayout *body() const { return m_body; }
    enum class Emphasis { Plain, Heading };
    // One paragraph of the page's text, its parts joined and wrapped by the layout at the
    // width of the page, never within a word.
    QLabel *addParagraph(const QStringList &parts, Emphasis emphasis = Emphasis::Plain);

    // "下一步": checks what the page holds and keeps it in the wizard's answers; false keeps
    // the page open.
    virtual bool leaveForward();
    // "完  成" of the last page. The page closes afterwards whatever happened.
    virtual void finish();

    // Shows a check failure titled "系统提示" and puts the focus on the control.
    static void refuse(const QString &message, QWidget *focus);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPushButton *addButton(const char *name, const QString &text);
    void cancelOrFinish();

    AppContext &m_context;
    const Place m_place;
    QVBoxLayout *m_body = nullptr;
    std::optional<DialogOpenGuard> m_shown; // while the page is on screen
};
