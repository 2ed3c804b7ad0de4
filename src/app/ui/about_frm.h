#pragma once

#include "data/ui/appdialog.h"

// "关于墨篱": the program's name and version, how to reach the project, and its web page.
class Tabout_frm : public AppDialog
{
    Q_OBJECT
public:
    explicit Tabout_frm(AppContext &context, QWidget *parent = nullptr);

    static QString version() { return QStringLiteral("V1.1"); }
    static QString contactMail() { return QStringLiteral("moli-finance@example.org"); }
    static QString contactGroup() { return QStringLiteral("moli-finance@lists.example.org"); }
};
