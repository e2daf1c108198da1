/*
 * Plays each announcement synchronously through one process-wide announcer, whose output name,
 * gain, metering and event handling are set through the free functions below. A missing audio
 * output is reported once per run of failures rather than at every movement.
 */
#include "platform/errors/ErrorBox.h"
#include "platform/media/SoundPlayer.h"
#include "platform/media/Volume.h"
#include "testcaller/Announcer.h"

namespace trelvan {
namespace {

class SystemAnnouncer final : public Announcer {
public:
    void playToEnd(const QString& path) override {
        const SoundOutcome outcome = playSoundSync(path, output_);
        // Any other outcome clears the flag, so an output that vanishes again later is reported
        // again.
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

    void setOutput(const QString& outputName, double gain) {
        output_.outputName = outputName;
        output_.gain = gain;
    }
    void setEventsRun(bool eventsRun) { output_.eventsRun = eventsRun; }
    void setMetering(bool on) { output_.metering = on; }

private:
    bool toldNoOutput_ = false;
    SoundOutput output_;
};

} // namespace

QString noOutputMessage() {
    return QStringLiteral("Keine Audioausgabe verfügbar: die Ansagen sind nicht zu hören");
}

namespace {

SystemAnnouncer& theSystemAnnouncer() {
    // Built on first use; systemAnnouncer and every setter share this one instance.
    static SystemAnnouncer announcer;
    return announcer;
}

} // namespace

Announcer& systemAnnouncer() {
    return theSystemAnnouncer();
}

void setAnnouncementSound(const QString& outputName, int volume) {
    // The int volume is turned into a gain by gainForVolume before it is stored.
    theSystemAnnouncer().setOutput(outputName, gainForVolume(volume));
}

void setAnnouncementMetering(bool on) {
    theSystemAnnouncer().setMetering(on);
}

void setAnnouncementsLetEventsRun(bool eventsRun) {
    theSystemAnnouncer().setEventsRun(eventsRun);
}

} // namespace trelvan
