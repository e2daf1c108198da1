#pragma once

#include <cstdint>
#include <mutex>

namespace trelvan {

// Levels below this count as silence on a meter (dBFS).
inline constexpr double kMeterFloorDb = -90.0;

// What a player sent to its output over the last short interval, after its
// volume: the loudest sample (peak) and the mean power (RMS), in dBFS, of the
// louder channel. `count` grows with every reading, so a reader can tell a
// player that no longer sends any (stopped, or stuck) from one that sends
// silence.
struct MeterReading {
    double peakDb = kMeterFloorDb;
    double rmsDb = kMeterFloorDb;
    std::uint64_t count = 0;
};

// The latest reading of one player: written on a streaming thread, read by
// the window's timer.
class LevelTap {
public:
    void store(double peakDb, double rmsDb) {
        const std::lock_guard<std::mutex> lock(mutex_);
        reading_.peakDb = peakDb;
        reading_.rmsDb = rmsDb;
        ++reading_.count;
    }
    // Back to silence (the player stopped); the count goes on.
    void fallSilent() {
        const std::lock_guard<std::mutex> lock(mutex_);
        reading_.peakDb = kMeterFloorDb;
        reading_.rmsDb = kMeterFloorDb;
    }
    MeterReading reading() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return reading_;
    }

private:
    mutable std::mutex mutex_;
    MeterReading reading_;
};

} // namespace trelvan
