#include "music/rules/ListLowering.h"
#include "music/rules/ListPlayer.h"
#include "platform/media/Player.h"
#include "platform/media/Volume.h"

namespace trelvan {

ListLowering::ListLowering(Player& listPlayer, const ListPlayerState& lists)
    : listPlayer_(listPlayer), lists_(lists) {}

int ListLowering::volume(int barVolume, double loweringDb) const {
    return loweredFor_ != 0 ? volumeLoweredBy(barVolume, loweringDb) : barVolume;
}

void ListLowering::setLowered(LoweringReason reason, bool on, int barVolume, double loweringDb) {
    const unsigned before = loweredFor_;
    loweredFor_ = on ? (loweredFor_ | reason) : (loweredFor_ & ~unsigned(reason));
    if ((before != 0) == (loweredFor_ != 0))
        return;
    // A list that fades out to its Stop keeps fading; one that does not play
    // takes the volume when its next song is opened.
    if (!listPlayer_.isOpen() || lists_.fadingOut)
        return;
    listPlayer_.rampVolume(volume(barVolume, loweringDb),
                           loweredFor_ != 0 ? kLowerRampMs : kRaiseRampMs);
}

} // namespace trelvan
