#include "data/ui/fileopener.h"

#include "data/datatr.h"
#include "data/messages.h"
#include "data/ui/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

void reportNotOpened(const QString &file)
{
    Prompt::instance().warn(
        Messages::systemTitle(),
        DataTr::tr("文件已保存，但没有程序能打开它：\n%1\n\n请安装能打开这类文件的程序（如 LibreOffice），"
           "或在文件管理器中打开它。")
            .arg(QDir::toNativeSeparators(file)));
}

} // namespace

void FileOpener::openWithDesktop(const QString &file, WhenNotOpened whenNot)
{
    const bool tell = whenNot == WhenNotOpened::Tell;
    // No parent: a program quit before the opener is done must not kill the opener (and, on
    // desktops where it waits for the spreadsheet program, nothing of the user's work).
    auto *opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({file});
    // The opener's own complaints are for the message below, not for a terminal.
    opener->setProcessChannelMode(QProcess::MergedChannels);
    opener->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, file, tell](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         if (tell)
                             reportNotOpened(file);
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, file, tell](int exitCode, QProcess::ExitStatus status) {
                         if (tell && (status != QProcess::NormalExit || exitCode != 0))
                             reportNotOpened(file);
                         opener->deleteLater();
                     });
    opener->start();
}
