#pragma once

#include "data/ui/guidepage.h"

class QPlainTextEdit;

// A set-up wizard's last page: sums up the answers and stores what they make on "完  成".
class SummaryPage : public GuidePage
{
    Q_OBJECT
public:
    void enter(bool returnedTo) override;

    // Whether "完  成" stored it.
    bool saved() const { return m_saved; }

protected:
    SummaryPage(AppContext &context, const QString &objectName, QWidget *parent);

    // The lines that sum up the answers.
    virtual QStringList summary() const = 0;
    // Stores what the answers make; false when it could not be stored (the failure is shown).
    virtual bool store() = 0;

    void finish() override;

private:
    QPlainTextEdit *m_summary = nullptr;
    bool m_saved = false;
};
