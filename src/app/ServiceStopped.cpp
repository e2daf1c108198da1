/*
 * Recognises the one-argument start that asks for the notice, and shows the German error box
 * explaining that the service manager stopped restarting the program.
 */
#include "app/ServiceStopped.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/errors/ErrorBox.h"

namespace trelvan {

bool asksForServiceStoppedNotice(const QStringList& arguments) {
    // Only the program name plus exactly this flag matches; any further argument gives false.
    return arguments.size() == 2 && arguments.at(1) == QStringLiteral("--service-stopped");
}

void showServiceStoppedNotice() {
    dialogs().message(
        QStringLiteral("Trelvan-Control ist innerhalb einer Minute dreimal abgestürzt oder "
                       "hängen geblieben und wird deshalb nicht mehr von selbst neu "
                       "gestartet.\n\nBitte das Programm von Hand neu starten: die Show kann "
                       "dort weitergehen, wo sie stand. Was geschehen ist, zeigt "
                       "„journalctl --user -u trelvan-control“."),
        kApplicationTitle, MessageIcon::Error, nullptr);
}

} // namespace trelvan
