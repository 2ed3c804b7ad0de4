#pragma once

#include "data/ui/guidepage.h"

class QLineEdit;
class QRadioButton;

// A set-up wizard's page for the name of what the wizard makes, offered afresh each time the
// page comes up anew, and the unit its periods are counted in: days, weeks or months. The kind
// of thing named gives the page its texts and the units it offers.
class NamingPage : public GuidePage
{
    Q_OBJECT
public:
    struct Config
    {
        QString objectName;
        QString intro;        // above the name
        QString unitQuestion; // above the units
        QString emptyName;    // the refusal of a name of blanks
        bool dayUnit = true;  // whether the day can be chosen
        QString firstUnit;    // the unit code chosen on a page that comes up anew
    };

    void enter(bool returnedTo) override;

    static constexpr int maxNameCharacters = 200;

protected:
    NamingPage(AppContext &context, const Config &config, QWidget *parent);

    // The name offered on a page that comes up anew.
    virtual QString suggestedName() const = 0;
    // Keeps the name as typed and the unit's code in the wizard's answers.
    virtual void keep(const QString &name, const QString &unitCode) = 0;

    bool leaveForward() override;

private:
    QRadioButton *unitButton(const QString &unitCode) const;

    const Config m_config;
    QLineEdit *m_name = nullptr;
    QRadioButton *m_day = nullptr;
    QRadioButton *m_week = nullptr;
    QRadioButton *m_month = nullptr;
};
