#pragma once

#include "data/ui/guidepage.h"

#include <QDate>

class QDateEdit;
class QVBoxLayout;

// A set-up wizard's page for the first and last day of what the wizard makes, with a group in
// which the kind of thing made sets its way of running or warning. The end may not come
// before the beginning.
class DatesPage : public GuidePage
{
    Q_OBJECT
public:
    struct Config
    {
        QString intro;
        QString beginLabel;
        QString endLabel;
        QString wayTitle; // the group's title
    };

    // The end given when the user sets none: it never runs out.
    static QDate openEnd() { return QDate(2999, 12, 31); }

protected:
    DatesPage(AppContext &context, const Config &config, QWidget *parent);

    // Where the kind puts the controls of its way.
    QVBoxLayout *way() const { return m_way; }
    // Shows the dates; a date not set yet as today and the open end.
    void showDates(const QDate &begin, const QDate &end);
    // Keeps the checked dates and the way in the wizard's answers.
    virtual void keep(const QDate &begin, const QDate &end) = 0;

    bool leaveForward() override;

private:
    QDateEdit *m_begin = nullptr;
    QDateEdit *m_end = nullptr;
    QVBoxLayout *m_way = nullptr;
};
