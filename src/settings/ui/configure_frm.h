#pragma once

#include "data/ui/appdialog.h"
#include "settings/preferences.h"

#include <functional>

class HotKeyEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;

// "系统设置": every setting the user may change, on four pages. The autostart box takes
// effect at once; saving also reaches the running program (auto-hide interval, export
// folder) and makes the next automatic backup due the chosen months from today.
class Tconfigure_frm : public AppDialog
{
    Q_OBJECT
public:
    // What the dialog asks of the program around it.
    struct Hooks
    {
        std::function<void(bool)> setAutostart;
        std::function<void(int)> setAutoHideMinutes;
        // Empty when the hide key can be used on this desktop, else why not.
        std::function<QString()> hideKeyUnavailable;
    };

    Tconfigure_frm(AppContext &context, Hooks hooks, QWidget *parent = nullptr);

    void load();
    // False, after saying why, when nothing could be saved: the hide key names no key, or the
    // settings file cannot be written.
    bool save();
    void resetToDefaults();
    void showPage(int page);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *basicPage();
    QWidget *displayPage();
    QWidget *folderPage();
    QWidget *safetyPage();
    QLineEdit *folderField(QWidget *page, const QString &name, const QString &title);
    void fillFrom(const Preferences &preferences);
    Preferences fromFields() const;
    void pickColour();
    void paintColourSample();

    Hooks m_hooks;
    QListWidget *m_pageList = nullptr;
    QStackedWidget *m_pages = nullptr;
    QCheckBox *m_autoRun = nullptr;
    QCheckBox *m_withoutPassword = nullptr;
    QCheckBox *m_hideLock = nullptr;
    HotKeyEdit *m_hideKey = nullptr;
    QLabel *m_hideKeyNote = nullptr;
    QCheckBox *m_askPassword = nullptr;
    QSpinBox *m_hideMinutes = nullptr;
    QCheckBox *m_reminder = nullptr;
    QCheckBox *m_overview = nullptr;
    QSpinBox *m_incomeList = nullptr;
    QSpinBox *m_incomeQuery = nullptr;
    QSpinBox *m_payoutList = nullptr;
    QSpinBox *m_payoutQuery = nullptr;
    QComboBox *m_viewType = nullptr;
    QFrame *m_colourSample = nullptr;
    QString m_todayColor;
    QLineEdit *m_exportFolder = nullptr;
    QLineEdit *m_backupFolder = nullptr;
    QSpinBox *m_backupMonths = nullptr;
};
