/*
 * Prints records for scripts as tab-joined lines and amounts without grouping commas, so a grouped
 * 12,345.60 becomes 12345.60.
 */
#include "app/clioutput.h"

#include "data/amounts.h"

#include <QTextStream>

QString CliOutput::plain(double amount)
{
    return Amounts::money(amount).remove(QLatin1Char(','));
}

void CliOutput::line(QTextStream &out, const QStringList &fields)
{
    out << fields.join(QLatin1Char('\t')) << '\n';
}

int CliOutput::refuse(QTextStream &err, const QString &text, int status)
{
    err << text << Qt::endl;
    return status;
}
