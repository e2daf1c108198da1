// What a meter makes of a player's readings: silence when they stop coming,
// the held peak, and the red frame of a player that plays in silence.
#include "platform/widgets/LevelMeter.h"

#include <gtest/gtest.h>

namespace trelvan {
namespace {

MeterReading reading(double peakDb, double rmsDb, std::uint64_t count) {
    return {peakDb, rmsDb, count};
}

// Readings shown as they come; one not renewed for more than a moment is
// silence (a stopped or stalled player); a peak is held 1.5 s and then
// follows the peak again.
TEST(MeterBallistics, ShowsFreshReadingsHoldsPeaksAndDropsStaleOnes) {
    MeterBallistics meter;
    struct Step {
        qint64 atMs;
        MeterReading reading;
        double rmsDb;
        double peakDb;
        double heldPeakDb;
    };
    const Step steps[] = {
        {0, reading(-6, -9, 1), -9, -6, -6},
        {40, reading(-20, -23, 2), -23, -20, -6},    // the loud peak is held
        {1400, reading(-20, -23, 3), -23, -20, -6},  // still within 1.5 s
        {1600, reading(-21, -24, 4), -24, -21, -21}, // held long enough: follows again
        {1800, reading(-21, -24, 4), -24, -21, -21}, // not renewed for 200 ms: still shown
        {1900, reading(-21, -24, 4), kMeterFloorDb, kMeterFloorDb, -21}, // stale: silence
        {3500, reading(-21, -24, 4), kMeterFloorDb, kMeterFloorDb, kMeterFloorDb},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.atMs);
        const MeterState state = meter.update(step.reading, true, step.atMs);
        EXPECT_EQ(state.rmsDb, step.rmsDb);
        EXPECT_EQ(state.peakDb, step.peakDb);
        EXPECT_EQ(state.heldPeakDb, step.heldPeakDb);
    }
}

// A player that plays in silence for 2 s is flagged until it sounds or stops;
// one that does not play is never flagged, silent as it is.
TEST(MeterBallistics, FlagsAPlayerThatPlaysInSilenceForTwoSeconds) {
    struct Case {
        const char* name;
        bool playing;
        double peakDb;
        qint64 forMs;
        bool flagged;
    };
    const Case cases[] = {
        {"silent while playing, 2 s", true, kMeterFloorDb, 2000, true},
        {"silent while playing, 1.9 s", true, kMeterFloorDb, 1900, false},
        {"very quiet but there", true, -60.0, 5000, false},
        {"idle and silent", false, kMeterFloorDb, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeterBallistics meter;
        MeterState state;
        std::uint64_t count = 0;
        for (qint64 at = 0; at <= c.forMs; at += 40)
            state = meter.update(reading(c.peakDb, c.peakDb - 3, ++count), c.playing, at);
        EXPECT_EQ(state.silentTooLong, c.flagged);
    }
    MeterBallistics meter;
    meter.update(reading(kMeterFloorDb, kMeterFloorDb, 1), true, 0);
    ASSERT_TRUE(meter.update(reading(kMeterFloorDb, kMeterFloorDb, 2), true, 2100).silentTooLong);
    EXPECT_FALSE(meter.update(reading(-12, -15, 3), true, 2140).silentTooLong); // it sounds
    meter.update(reading(kMeterFloorDb, kMeterFloorDb, 4), true, 2180);
    EXPECT_FALSE(meter.update(reading(kMeterFloorDb, kMeterFloorDb, 5), false, 4300).silentTooLong);
}

// The feed shows each player's state on its meter; stopped, every meter shows
// silence and no flag.
TEST(LevelMeters, FeedMetersAndFallStillWhenStopped) {
    LevelMeter sounding;
    LevelMeter silent;
    LevelMeters meters;
    std::uint64_t count = 0;
    const auto playing = [] { return true; };
    const auto sound = [&] { return reading(-10, -13, ++count); };
    const auto silence = [] { return MeterReading{}; };
    meters.add(&sounding, sound, playing);
    meters.add(&silent, silence, playing);
    meters.setRunning(true);
    EXPECT_TRUE(meters.isRunning());
    for (qint64 at = 0; at <= 2400; at += 40)
        meters.refresh(at);
    EXPECT_EQ(sounding.state().peakDb, -10);
    EXPECT_FALSE(sounding.state().silentTooLong);
    EXPECT_TRUE(silent.state().silentTooLong);

    meters.setRunning(false);
    EXPECT_FALSE(meters.isRunning());
    for (const LevelMeter* meter : {&sounding, &silent}) {
        EXPECT_EQ(meter->state().peakDb, kMeterFloorDb);
        EXPECT_FALSE(meter->state().silentTooLong);
    }
}

} // namespace
} // namespace trelvan
