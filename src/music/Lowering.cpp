// The list's music under announcements and cues (music/rules/ListLowering),
// by the options' decibels and from the volume bar.
#include "music/DeskRules.h"
#include "music/Musik.h"

#include <QSlider>

namespace trelvan {

void TfrmMusik::announcementPlays(bool playing) {
    setLowered(kLowerForAnnouncement, playing && options_.lowerForAnnouncements);
}

int TfrmMusik::listVolume() const {
    return rules_->lowering.volume(TrackBarPlayer2->value(), options_.loweringDb);
}

void TfrmMusik::setLowered(LoweringReason reason, bool on) {
    rules_->lowering.setLowered(reason, on, TrackBarPlayer2->value(), options_.loweringDb);
}

} // namespace trelvan
