#pragma once

#include <QString>

namespace trelvan {

// Plays a movement's announcement to its end before returning.
class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void playToEnd(const QString& path) = 0;
};

// The real one: the sound output, blocking the window on purpose. Without a
// sound device it says so once in the error box (noOutputMessage()) and does
// not wait; it says so again if the device came back and went away again.
Announcer& systemAnnouncer();
// The output (a stored output name, empty: the default) and volume (0..1000,
// as the desk's volume bars) of the real announcer's next announcements.
void setAnnouncementSound(const QString& outputName, int volume);
QString noOutputMessage();
// With true, the real announcer runs the event loop while an announcement
// plays (the music desk's keys, timers and songs go on); the caller then holds
// back the input that must wait (HeldInput). False, as at the start: the
// window waits on the announcement alone.
void setAnnouncementsLetEventsRun(bool eventsRun);
// With the option, an announcement's level can be read while it plays.
void setAnnouncementMetering(bool on);

} // namespace trelvan
