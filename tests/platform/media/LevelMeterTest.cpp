// The meters after the players' volume: figures of tones of known level, a
// meter that is off, the fall to silence at Stop, and the announcement's.
#include "MediaFiles.h"

#include "platform/media/MediaPlayer.h"
#include "platform/media/SoundPlayer.h"
#include "platform/media/Volume.h"

#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// A stereo sine of 1 kHz at `amplitude` (of full scale) for `seconds`, as WAV.
QString writeSine(const QTemporaryDir& dir, double amplitude, double seconds) {
    const QString path = dir.filePath(QStringLiteral("sine-%1.wav").arg(amplitude));
    const int buffers = static_cast<int>(seconds * 100);
    const bool written = renderPipeline(
        QStringLiteral("audiotestsrc wave=sine freq=1000 volume=%1 samplesperbuffer=441 "
                       "num-buffers=%2 ! audio/x-raw,format=F32LE,rate=44100,channels=2 ! "
                       "wavenc ! filesink location=\"%3\"")
            .arg(amplitude)
            .arg(buffers)
            .arg(path));
    return written ? path : QString();
}

double dB(double linear) {
    return 20.0 * std::log10(linear);
}

// Waits for `readings` new readings after the one given.
bool readingsArrive(const Player& player, std::uint64_t after, std::uint64_t readings) {
    return waitUntil([&] { return player.meterReading().count >= after + readings; }, 3000);
}

// A sine's peak is its amplitude and its RMS 3 dB below; the meter reads both
// within half a decibel at full volume, and the volume's cut on top.
TEST(LevelMeter, ReadsTheLevelOfTonesAfterTheVolume) {
    QTemporaryDir dir;
    struct Case {
        double amplitude;
        int volume;
    };
    for (const Case c : {Case{0.5, 1000}, Case{0.1, 1000}, Case{0.01, 1000}, Case{0.5, 500}}) {
        SCOPED_TRACE(testing::Message() << "amplitude " << c.amplitude << " volume " << c.volume);
        const QString sine = writeSine(dir, c.amplitude, 1.5);
        ASSERT_FALSE(sine.isEmpty());
        MediaPlayer player;
        player.setMetering(true);
        player.setVolume(c.volume);
        player.setFileName(sine);
        player.open();
        player.play();
        // Past the first readings, which may hold the start of the sound.
        ASSERT_TRUE(readingsArrive(player, 0, 6));
        const MeterReading reading = player.meterReading();
        const double gainDb = dB(gainForVolume(c.volume));
        EXPECT_NEAR(reading.peakDb, dB(c.amplitude) + gainDb, 0.5);
        EXPECT_NEAR(reading.rmsDb, dB(c.amplitude / std::sqrt(2.0)) + gainDb, 0.5);

        player.stop();
        const MeterReading stopped = player.meterReading();
        EXPECT_LE(stopped.peakDb, kMeterFloorDb);
        EXPECT_LE(stopped.rmsDb, kMeterFloorDb);
        player.close();
    }
}

// Off, as at the start: no readings at all; switched on while a song plays,
// they begin at once.
TEST(LevelMeter, OffSendsNoReadingsAndOnStartsThemWhilePlaying) {
    QTemporaryDir dir;
    const QString sine = writeSine(dir, 0.5, 1.5);
    ASSERT_FALSE(sine.isEmpty());
    MediaPlayer player;
    player.setFileName(sine);
    player.open();
    player.play();
    pumpEvents(300);
    EXPECT_EQ(player.meterReading().count, 0u);
    EXPECT_LE(player.meterReading().peakDb, kMeterFloorDb);
    player.setMetering(true);
    EXPECT_TRUE(readingsArrive(player, 0, 2));
    EXPECT_GT(player.meterReading().peakDb, -10.0);
    player.close();
}

// An announcement played with events running and metering on is read while it
// plays, and the meter is back at silence when it has ended.
TEST(LevelMeter, ReadsTheAnnouncementWhileItPlays) {
    QTemporaryDir dir;
    const QString sine = writeSine(dir, 0.1, 0.6);
    ASSERT_FALSE(sine.isEmpty());
    MeterReading during;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        const MeterReading now = announcementLevels().reading();
        if (now.peakDb > during.peakDb)
            during = now;
    });
    reader.start(20);
    SoundOutput output;
    output.eventsRun = true;
    output.metering = true;
    EXPECT_EQ(playSoundSync(sine, output), SoundOutcome::File);
    reader.stop();
    EXPECT_NEAR(during.peakDb, dB(0.1), 0.5);
    EXPECT_LE(announcementLevels().reading().peakDb, kMeterFloorDb);
}

} // namespace
} // namespace trelvan::test
