#pragma once

#include "data/ui/appdialog.h"

class QCheckBox;
class QLabel;

// "隐藏提示": before the hide key hides the program, says that the program goes on running
// and where it is found again; the box "以后不再显示这个提示" turns the notice off for good.
class Thotkey_hit_frm : public AppDialog
{
    Q_OBJECT
public:
    explicit Thotkey_hit_frm(AppContext &context, QWidget *parent = nullptr);

    // Unticks the box; toTray tells whether the program hides into the tray or, on a desktop
    // without one, into the task bar, so that the text points to the right place.
    void prepare(bool toTray);

private:
    void acknowledge();

    QLabel *m_text;
    QCheckBox *m_noMore;
};
