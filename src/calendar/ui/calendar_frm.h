#pragma once

#include "data/ui/dialogopenguard.h"

#include <QDialog>

#include <optional>

class AppContext;
class QCheckBox;
class QComboBox;
class QPushButton;
class TLunarCalendar;

// The perpetual calendar window "万年历": one month of the lunar calendar, a quick jump to a
// Gregorian or lunar date, and three display options kept in the settings file.
class Tcalendar_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tcalendar_frm(AppContext &context, QWidget *parent = nullptr);

    TLunarCalendar *calendar() const { return m_calendar; }

    // The quick jump ("快速定位"): the pickers' year, month and day as a Gregorian date, or
    // as a lunar date (not a leap month). Impossible dates are refused with a message and
    // the calendar stays where it was.
    void Button1Click();
    void ftv_chkClick();
    void lunar_chkClick();
    void gz_chkClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::optional<DialogOpenGuard> m_shown; // while the dialog is on screen
    QWidget *createPictureBand();
    QWidget *createPanel();
    void applyOwnLook();
    void fillPickers();
    void readOptions();
    void writeOption(const QString &key, bool checked);
    bool pickedNumbers(int *year, int *month, int *day) const;

    AppContext &m_context;
    QWidget *m_band = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_day = nullptr;
    QPushButton *m_jump = nullptr;
    QPushButton *m_ownFestivals = nullptr;
    QCheckBox *m_ftv = nullptr;
    QCheckBox *m_lunar = nullptr;
    QCheckBox *m_gz = nullptr;
    TLunarCalendar *m_calendar = nullptr;
};
