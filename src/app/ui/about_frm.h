#pragma once

#include "data/ui/appdialog.h"

// "关于墨篱": the program's name and version, and how to reach the project when the build
// names a way.
class Tabout_frm : public AppDialog
{
    Q_OBJECT
public:
    explicit Tabout_frm(AppContext &context, QWidget *parent = nullptr);

    static QString version() { return QStringLiteral("V1.1"); }
};
