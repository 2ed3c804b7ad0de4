#pragma once

#include <QCoreApplication>

// The translation context of the analysis folder: its texts group together in Qt Linguist.
struct AnalysisTr
{
    Q_DECLARE_TR_FUNCTIONS(Analysis)
};
