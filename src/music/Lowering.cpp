// The list's music under announcements and cues: lowered by the options'
// decibels while one plays, so that speech and fanfares are clear over the
// background music, and raised again afterwards. A volume ramp on the list
// player; the volume bar and the stored volume never move.
#include "music/Musik.h"
#include "platform/media/Player.h"
#include "platform/media/Volume.h"

#include <QSlider>

namespace trelvan {
namespace {

// Short enough that the first words of an announcement already sound over
// lowered music, long enough to be no jump.
constexpr qint64 kLowerRampMs = 150;
constexpr qint64 kRaiseRampMs = 400;

} // namespace

void TfrmMusik::announcementPlays(bool playing) {
    setLowered(kLowerForAnnouncement, playing && options_.lowerForAnnouncements);
}

int TfrmMusik::listVolume() const {
    const int volume = TrackBarPlayer2->value();
    return loweredFor_ != 0 ? volumeLoweredBy(volume, options_.loweringDb) : volume;
}

void TfrmMusik::setLowered(LoweringReason reason, bool on) {
    const unsigned before = loweredFor_;
    loweredFor_ = on ? (loweredFor_ | reason) : (loweredFor_ & ~unsigned(reason));
    if ((before != 0) == (loweredFor_ != 0))
        return;
    // A list that fades out to its Stop keeps fading; one that does not play
    // takes the volume when its next song is opened.
    if (!MediaPlayer2.isOpen() || listPlayerState.fadingOut)
        return;
    MediaPlayer2.rampVolume(listVolume(), loweredFor_ != 0 ? kLowerRampMs : kRaiseRampMs);
}

} // namespace trelvan
