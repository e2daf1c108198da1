#pragma once

// The list's music under announcements and cues: lowered by a number of
// decibels while one plays, so that speech and fanfares are clear over the
// background music, and raised again afterwards. A volume ramp on the list
// player; the volume bar and the stored volume never move.

#include <QtGlobal>

namespace trelvan {

class Player;
struct ListPlayerState;

enum LoweringReason : unsigned { kLowerForAnnouncement = 1, kLowerForCue = 2 };

class ListLowering {
public:
    // Short enough that the first words of an announcement already sound over
    // lowered music, long enough to be no jump.
    static constexpr qint64 kLowerRampMs = 150;
    static constexpr qint64 kRaiseRampMs = 400;

    ListLowering(Player& listPlayer, const ListPlayerState& lists);

    // The list player's volume for the bar's `barVolume`: lowered by
    // `loweringDb` while any reason holds the music down.
    int volume(int barVolume, double loweringDb) const;
    // `reason` starts or stops holding the music down; the music is ramped
    // when the first reason comes or the last one goes.
    void setLowered(LoweringReason reason, bool on, int barVolume, double loweringDb);

private:
    Player& listPlayer_;
    const ListPlayerState& lists_;
    unsigned loweredFor_ = 0; // the reasons that hold the list's music down now
};

} // namespace trelvan
