/*
 * Starts the windowed tool. It takes the program lock on the folder, starts the ledger context,
 * then shows the main window until the event loop ends.
 */
#include "upgrader/ui/upgraderdesktop.h"

#include "data/appcontext.h"
#include "data/messages.h"
#include "data/singleinstance.h"
#include "data/startfailure.h"
#include "data/ui/prompt.h"
#include "upgrader/programlock.h"
#include "upgrader/ui/form1.h"

#include <QApplication>

namespace UpgraderDesktop {

int run(const QString &home)
{
    Prompt &prompt = Prompt::instance();
    SingleInstance instance(home);
    // The lock comes before the context opens anything, so a folder in use is refused untouched;
    // the SingleInstance stays alive for the whole run as a local.
    if (const Result<> locked = ProgramLock::take(instance, home); !locked) {
        prompt.error(Messages::systemTitle(), locked.failure().text);
        return 1;
    }
    AppContext context(home, QStringLiteral("upgrader"));
    if (const AppContext::StartStatus started = context.start();
        started != AppContext::StartStatus::Ready) {
        prompt.error(Messages::systemTitle(), StartFailure::text(context, started));
        return 1;
    }
    // Declared after the context, so the window that borrows it is destroyed first.
    TForm1 window(context);
    window.show();
    return QApplication::exec();
}

} // namespace UpgraderDesktop
