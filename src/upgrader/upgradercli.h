#pragma once

class QString;
class QTextStream;
class UpgraderCommandLine;

// The migration without windows: the same run as the windows start, its progress and a line
// per data set printed, every failure on the error stream with a non-zero status.
namespace UpgraderCli {

int migrate(const UpgraderCommandLine &line, const QString &executableFolder, QTextStream &out,
            QTextStream &err);

} // namespace UpgraderCli
