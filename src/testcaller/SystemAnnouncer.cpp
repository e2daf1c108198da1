#include "platform/ErrorBox.h"
#include "platform/media/SoundPlayer.h"
#include "testcaller/Announcer.h"

namespace trelvan {
namespace {

class SystemAnnouncer final : public Announcer {
public:
    void playToEnd(const QString& path) override {
        const SoundOutcome outcome = playSoundSync(path);
        if (outcome != SoundOutcome::NoOutput) {
            toldNoOutput_ = false;
            return;
        }
        // Once, not at every movement: the test goes on with its pictures, and
        // the operator knows that the announcements are not heard.
        if (!toldNoOutput_)
            showErrorBox(noOutputMessage());
        toldNoOutput_ = true;
    }

private:
    bool toldNoOutput_ = false;
};

} // namespace

QString noOutputMessage() {
    return QStringLiteral("Keine Audioausgabe verfügbar: die Ansagen sind nicht zu hören");
}

Announcer& systemAnnouncer() {
    static SystemAnnouncer announcer;
    return announcer;
}

} // namespace trelvan
