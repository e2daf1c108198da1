#include "platform/media/Volume.h"

#include <algorithm>
#include <cmath>

namespace trelvan {
namespace {

// The gain grows with this power of the volume: 1000 is 0 dB, 500 about
// -8.4 dB, the default 100 -28 dB (clearly audible in a new show), 10 about
// -56 dB, and 0 silent.
constexpr double kCurvePower = 1.4;

} // namespace

double gainForVolume(int volume) {
    const double share = std::clamp(volume, 0, 1000) / 1000.0;
    return std::pow(share, kCurvePower);
}

double decibelsForVolume(int volume) {
    return 20.0 * std::log10(gainForVolume(volume));
}

double gainForDecibels(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

int volumeLoweredBy(int volume, double decibels) {
    // 20 dB of gain are 20 * kCurvePower dB of volume.
    const double lowered =
        std::clamp(volume, 0, 1000) * std::pow(10.0, -decibels / (20.0 * kCurvePower));
    return static_cast<int>(std::lround(lowered));
}

} // namespace trelvan
