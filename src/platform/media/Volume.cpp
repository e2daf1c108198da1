#include "platform/media/Volume.h"

#include <algorithm>
#include <cmath>

namespace trelvan {

double gainForVolume(int volume) {
    const double share = std::clamp(volume, 0, 1000) / 1000.0;
    return share * share * share;
}

double gainForDecibels(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

int volumeLoweredBy(int volume, double decibels) {
    // The gain grows with the cube of the volume: 20 dB of gain are 60 dB of
    // volume.
    const double lowered = std::clamp(volume, 0, 1000) * std::pow(10.0, -decibels / 60.0);
    return static_cast<int>(std::lround(lowered));
}

} // namespace trelvan
