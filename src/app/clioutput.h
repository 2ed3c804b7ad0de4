#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// How the command-line modes print for scripts: one tab-separated line per record, amounts
// with two decimals and no grouping, so that a script reads each number as it stands.
namespace CliOutput {

QString plain(double amount);
void line(QTextStream &out, const QStringList &fields);
// Writes the failure's text to err and gives back the exit status.
int refuse(QTextStream &err, const QString &text, int status);

} // namespace CliOutput
