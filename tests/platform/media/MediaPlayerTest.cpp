#include "MediaFiles.h"

#include "platform/errors/Exceptions.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/Volume.h"
#include "support/PlayerGain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace trelvan::test {
namespace {

// Counts a player's notices and what the player said at each.
struct NoticeLog {
    explicit NoticeLog(MediaPlayer& player) {
        QObject::connect(&player, &Player::notify, [this, &player] {
            ++count;
            position = player.position();
            trackLength = player.trackLength();
            error = player.error();
        });
    }
    int count = 0;
    qint64 position = -1;
    qint64 trackLength = -1;
    int error = -1;
};

struct SongCase {
    const char* name;
    MediaFile file;
    qint64 expectedMs; // the sound's real duration
    int lowestPercent; // of expectedMs that the length after open may read
};

class PlaysToTheEnd : public ::testing::TestWithParam<SongCase> {};

// Songs with and without a duration known at open: the length is never 0, and
// at the notice the position equals the track length.
TEST_P(PlaysToTheEnd, OneNoticeWithPositionAtTrackLength) {
    const SongCase& song = GetParam();
    MediaPlayer player;
    NoticeLog notices(player);
    player.setFileName(MediaFiles::get().*song.file);
    player.open();

    EXPECT_TRUE(player.isOpen());
    EXPECT_GT(player.deviceId(), 0);
    EXPECT_EQ(player.error(), 0);
    EXPECT_EQ(player.position(), 0);
    // Estimated lengths (file size / bit rate of the first frames) may be well
    // off for a tiny VBR file, but they are never 0.
    EXPECT_GE(player.length(), song.expectedMs * song.lowestPercent / 100);
    EXPECT_LE(player.length(), song.expectedMs * 14 / 10 + 100);
    EXPECT_EQ(player.trackLength(), player.length());

    player.play();
    ASSERT_TRUE(waitUntil([&] { return notices.count > 0; }));
    pumpEvents(200);
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(notices.error, 0);
    EXPECT_GT(notices.trackLength, 0);
    EXPECT_EQ(notices.position, notices.trackLength);
    EXPECT_EQ(player.position(), player.trackLength());
    EXPECT_EQ(player.length(), player.trackLength());

    // A play from the end ends at once, again with exactly one notice.
    player.play();
    ASSERT_TRUE(waitUntil([&] { return notices.count > 1; }));
    pumpEvents(200);
    EXPECT_EQ(notices.count, 2);
    EXPECT_EQ(player.position(), player.trackLength());
}

INSTANTIATE_TEST_SUITE_P(Songs, PlaysToTheEnd,
                         ::testing::Values(SongCase{"Cbr", &MediaFiles::cbrMp3, 400, 95},
                                           SongCase{"VbrWithoutXing", &MediaFiles::vbrMp3, 500, 40},
                                           SongCase{"Mpeg25", &MediaFiles::mpeg25Mp3, 500, 80},
                                           SongCase{"Wav", &MediaFiles::wav, 400, 95}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MediaPlayer, StopHaltsKeepsDeviceAndPositionWithoutNoticeAndPlayResumes) {
    MediaPlayer player;
    NoticeLog notices(player);
    player.setFileName(MediaFiles::get().longWav);
    player.open();
    player.play();
    ASSERT_TRUE(waitUntil([&] { return player.position() >= 600; }));
    player.stop();

    const qint64 stoppedAt = player.position();
    EXPECT_TRUE(player.isOpen());
    EXPECT_GT(player.deviceId(), 0);
    pumpEvents(1200); // longer than the rest of the sound
    EXPECT_EQ(notices.count, 0);
    EXPECT_EQ(player.position(), stoppedAt);

    QElapsedTimer resumed;
    resumed.start();
    player.play();
    ASSERT_TRUE(waitUntil([&] { return notices.count > 0; }));
    EXPECT_LT(resumed.elapsed(), 1300); // the rest, not the whole 1.5 s
    EXPECT_EQ(notices.position, notices.trackLength);
}

enum class CutOff { Stop, CloseAndOpen, Open };

class CutOffPlay : public ::testing::TestWithParam<CutOff> {};

// The old play has reached its end and its notice is already queued when
// the play is cut off; the new play must end with exactly one notice, its own.
TEST_P(CutOffPlay, QueuedNoticeIsDroppedAndNewPlayGetsOnlyItsOwn) {
    MediaPlayer player;
    NoticeLog notices(player);
    player.setFileName(MediaFiles::get().cbrMp3);
    player.open();
    player.play();
    QThread::msleep(900); // the end is reached; its notice waits in the queue

    switch (GetParam()) {
    case CutOff::Stop:
        player.stop();
        break;
    case CutOff::CloseAndOpen:
        player.close();
        player.open();
        break;
    case CutOff::Open:
        player.open();
        break;
    }
    QElapsedTimer sinceNewPlay;
    sinceNewPlay.start();
    player.play();
    ASSERT_TRUE(waitUntil([&] { return notices.count > 0; }));
    const qint64 firstNoticeAfter = sinceNewPlay.elapsed();
    pumpEvents(300);
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(notices.position, notices.trackLength);
    if (GetParam() != CutOff::Stop) { // a fresh open plays the whole 0.4 s again
        EXPECT_GE(firstNoticeAfter, 300);
    }
}

std::string cutOffName(const ::testing::TestParamInfo<CutOff>& info) {
    switch (info.param) {
    case CutOff::Stop:
        return "Stop";
    case CutOff::CloseAndOpen:
        return "CloseAndOpen";
    case CutOff::Open:
        break;
    }
    return "Open";
}

INSTANTIATE_TEST_SUITE_P(Ways, CutOffPlay,
                         ::testing::Values(CutOff::Stop, CutOff::CloseAndOpen, CutOff::Open),
                         cutOffName);

TEST(MediaPlayer, CloseReleasesDeviceAndCutsOffPlayWithoutNotice) {
    MediaPlayer player;
    NoticeLog notices(player);
    player.setFileName(MediaFiles::get().cbrMp3);
    player.open();
    const int firstId = player.deviceId();
    player.open(); // reopening closes the device first
    EXPECT_GT(player.deviceId(), 0);
    EXPECT_NE(player.deviceId(), firstId);

    player.play();
    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.deviceId(), 0);
    EXPECT_EQ(player.length(), 0);
    EXPECT_EQ(player.position(), 0);
    pumpEvents(700);
    EXPECT_EQ(notices.count, 0);
    player.close(); // nothing open: nothing happens
    EXPECT_EQ(player.error(), 0);
}

TEST(MediaPlayer, WithoutDeviceStopAndVolumeDoNothingAndPlayFails) {
    MediaPlayer player;
    player.stop();
    player.setVolume(500);
    EXPECT_EQ(player.error(), 0);
    try {
        player.play();
        FAIL() << "play without a device";
    } catch (const EMediaDeviceError& error) {
        EXPECT_EQ(player.error(), kPlayerNoDevice);
        EXPECT_EQ(str(error.message()), str(player.errorMessage()));
    }
    // The volume asked for without a device is the next medium's.
    player.setFileName(MediaFiles::get().cbrMp3);
    player.open();
    EXPECT_EQ(player.error(), 0);
    EXPECT_NEAR(gainOf(player), gainForVolume(500), 1e-6);
}

struct OpenFailure {
    const char* name;
    MediaFile file;
    int code;
    const char* text; // with %1 for the path
};

class FailingOpen : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(FailingOpen, ThrowsGermanTextSetsErrorAndLeavesNoDevice) {
    const OpenFailure& failure = GetParam();
    const QString path = MediaFiles::get().*failure.file;
    MediaPlayer player;
    player.setFileName(MediaFiles::get().cbrMp3);
    player.open(); // an open device is closed by the failing open too

    player.setFileName(path);
    try {
        player.open();
        FAIL() << "open of " << qPrintable(path) << " succeeded";
    } catch (const EMediaDeviceError& error) {
        EXPECT_EQ(str(error.message()), str(QString::fromUtf8(failure.text).arg(path)));
        EXPECT_EQ(str(player.errorMessage()), str(error.message()));
    }
    EXPECT_EQ(player.error(), failure.code);
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.deviceId(), 0);
    EXPECT_EQ(player.length(), 0);

    // The next successful command clears the error.
    player.setFileName(MediaFiles::get().wav);
    player.open();
    EXPECT_EQ(player.error(), 0);
    EXPECT_TRUE(player.errorMessage().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailingOpen,
    ::testing::Values(OpenFailure{"TextNamedMp3", &MediaFiles::textMp3, kPlayerNotPlayable,
                                  "Die Datei %1 ist keine abspielbare Audiodatei."},
                      OpenFailure{"TruncatedMp3", &MediaFiles::truncatedMp3, kPlayerNotPlayable,
                                  "Die Datei %1 ist keine abspielbare Audiodatei."},
                      OpenFailure{"Missing", &MediaFiles::missing, kPlayerFileNotFound,
                                  "Die Datei %1 wurde nicht gefunden."},
                      OpenFailure{"Folder", &MediaFiles::folder, kPlayerFileNotFound,
                                  "Die Datei %1 wurde nicht gefunden."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediaPlayer, UnusableAudioOutputFailsOpen) {
    const ScopedEnvironment sink("TRELVAN_AUDIO_SINK", "nosuchsinkelement");
    MediaPlayer player;
    player.setFileName(MediaFiles::get().cbrMp3);
    try {
        player.open();
        FAIL() << "open without audio output";
    } catch (const EMediaDeviceError& error) {
        EXPECT_EQ(str(error.message()), "Keine Audioausgabe verfügbar.");
    }
    EXPECT_EQ(player.error(), kPlayerNoAudioOutput);
    EXPECT_FALSE(player.isOpen());
}

// Without a sound device a cue would count down its time in silence: open
// fails with the German text instead, and nothing stays open.
TEST(MediaPlayer, NoSoundDeviceFailsOpen) {
    const NoSoundDevice noDevice;
    MediaPlayer player;
    player.setFileName(MediaFiles::get().cbrMp3);
    try {
        player.open();
        GTEST_SKIP() << "this machine has a sound device that needs no server";
    } catch (const EMediaDeviceError& error) {
        EXPECT_EQ(str(error.message()), "Keine Audioausgabe verfügbar.");
    }
    EXPECT_EQ(player.error(), kPlayerNoAudioOutput);
    EXPECT_FALSE(player.isOpen());
}

struct PlayError {
    const char* name;
    bool fromSink;
    const char* message;
    const char* expected;
};

class ErrorDuringPlay : public ::testing::TestWithParam<PlayError> {};

// An ERROR on the bus ends the play with one notice that carries the error;
// the next play clears it.
TEST_P(ErrorDuringPlay, EndsPlayWithOneNoticeAndTheErrorText) {
    const PlayError& row = GetParam();
    MediaPlayer player;
    NoticeLog notices(player);
    player.setFileName(MediaFiles::get().longWav);
    player.open();
    player.play();

    GstElement* source = player.pipeline();
    if (row.fromSink) {
        g_object_get(player.pipeline(), "audio-sink", &source, nullptr);
        gst_object_unref(source); // still owned by the pipeline
    }
    GError* error = g_error_new_literal(GST_CORE_ERROR, GST_CORE_ERROR_FAILED, row.message);
    gst_element_post_message(player.pipeline(),
                             gst_message_new_error(GST_OBJECT(source), error, nullptr));
    g_error_free(error);

    ASSERT_TRUE(waitUntil([&] { return notices.count > 0; }));
    pumpEvents(1700); // past the sound's end: the failed play gives no second notice
    EXPECT_EQ(notices.count, 1);
    EXPECT_GT(notices.error, 0);
    EXPECT_EQ(str(player.errorMessage()), row.expected);
    EXPECT_TRUE(player.isOpen());

    player.play();
    EXPECT_EQ(player.error(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorDuringPlay,
    ::testing::Values(PlayError{"WithText", false, "Interner Datenstromfehler",
                                "Fehler bei der Wiedergabe: Interner Datenstromfehler"},
                      PlayError{"WithoutText", false, "", "Unbekannter Fehler-Code"},
                      PlayError{"FromAudioOutput", true, "Device busy",
                                "Keine Audioausgabe verfügbar."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediaPlayer, TwoPlayersPlayTogetherAndStopOnlyTheirOwn) {
    MediaPlayer cue;
    MediaPlayer list;
    MediaPlayer third;
    NoticeLog cueNotices(cue);
    NoticeLog listNotices(list);
    NoticeLog thirdNotices(third);
    cue.setFileName(MediaFiles::get().cbrMp3);
    list.setFileName(MediaFiles::get().wav);
    third.setFileName(MediaFiles::get().longWav);
    cue.open();
    list.open();
    third.open();
    EXPECT_NE(cue.deviceId(), list.deviceId());

    third.play();
    cue.play();
    list.play();
    third.stop();
    ASSERT_TRUE(waitUntil([&] { return cueNotices.count > 0 && listNotices.count > 0; }));
    pumpEvents(200);
    EXPECT_EQ(cueNotices.count, 1);
    EXPECT_EQ(listNotices.count, 1);
    EXPECT_EQ(thirdNotices.count, 0);
    EXPECT_EQ(cue.position(), cue.trackLength());
    EXPECT_EQ(list.position(), list.trackLength());
}

struct VolumeCase {
    int volume;
    double gain;
};

TEST(MediaPlayer, VolumeAppliesToTheOpenMediumAndTheNextOne) {
    MediaPlayer player;
    player.setFileName(MediaFiles::get().cbrMp3);
    player.open();
    for (const VolumeCase& row : {VolumeCase{0, 0.0}, VolumeCase{500, gainForVolume(500)},
                                  VolumeCase{100, gainForVolume(100)}, VolumeCase{1000, 1.0},
                                  VolumeCase{1500, 1.0}, VolumeCase{-3, 0.0}}) {
        player.setVolume(row.volume);
        EXPECT_NEAR(gainOf(player), row.gain, 1e-6) << "volume " << row.volume;
    }
    player.setVolume(500);
    player.close();
    player.setVolume(300); // without a device: for the next medium
    player.open();
    EXPECT_NEAR(gainOf(player), gainForVolume(300), 1e-6);
}

// A trim multiplies into every volume: set before an open it holds from the
// open on, set while a medium plays it applies at once, and a ramp ends at the
// trimmed volume. 0 dB takes it away again.
TEST(MediaPlayer, TrimMultipliesIntoTheVolumeAndTheRamp) {
    const double minus10 = std::pow(10.0, -0.5);
    MediaPlayer player;
    player.setFileName(MediaFiles::get().longWav);
    player.setTrimDb(-10);
    player.open();
    EXPECT_NEAR(gainOf(player), minus10, 1e-6) << "a new medium: full volume, trimmed";
    player.setVolume(500);
    EXPECT_NEAR(gainOf(player), gainForVolume(500) * minus10, 1e-6);
    player.setTrimDb(6);
    EXPECT_NEAR(gainOf(player), gainForVolume(500) * std::pow(10.0, 0.3), 1e-6);

    player.setTrimDb(-20);
    player.play();
    pumpEvents(50);
    player.rampVolume(1000, 100);
    pumpEvents(400); // past the ramp's end
    EXPECT_NEAR(gainOf(player), 0.1, 1e-6) << "the ramp's end is trimmed too";
    player.setTrimDb(0);
    player.setVolume(1000);
    EXPECT_NEAR(gainOf(player), 1.0, 1e-6);
}

// The bar's curve: a new show's default 100 is clearly heard, the middle of
// the bar is a moderate cut, the top is the file's own level, 0 is silence,
// and every step up is louder.
TEST(Volume, CurveKeepsTheWholeBarUsable) {
    EXPECT_GE(decibelsForVolume(100), -30.0);
    EXPECT_LE(decibelsForVolume(100), -20.0);
    EXPECT_GE(decibelsForVolume(500), -12.0);
    EXPECT_LE(decibelsForVolume(500), -6.0);
    EXPECT_DOUBLE_EQ(gainForVolume(1000), 1.0);
    EXPECT_DOUBLE_EQ(gainForVolume(0), 0.0);
    EXPECT_DOUBLE_EQ(gainForVolume(5000), 1.0);
    for (int volume = 1; volume <= 1000; ++volume)
        ASSERT_GT(gainForVolume(volume), gainForVolume(volume - 1)) << volume;
}

// Lowering a volume by some decibels lowers its gain by exactly that much,
// whatever the volume (within the rounding of the 0..1000 scale).
TEST(Volume, LoweredByDecibelsOfGain) {
    for (const int volume : {1000, 700, 400, 100}) {
        for (const double decibels : {6.0, 12.0, 20.0}) {
            const double ratio =
                gainForVolume(volumeLoweredBy(volume, decibels)) / gainForVolume(volume);
            EXPECT_NEAR(20 * std::log10(ratio), -decibels, 0.3) << volume << " by " << decibels;
        }
    }
    EXPECT_EQ(volumeLoweredBy(0, 12), 0);
    EXPECT_EQ(volumeLoweredBy(1500, 0), 1000);
}

} // namespace
} // namespace trelvan::test

namespace trelvan::test {
namespace {

int openDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                                .size());
}

void forgetFinalised(gpointer alive, GObject* pipeline) {
    static_cast<std::set<GObject*>*>(alive)->erase(pipeline);
}

// A show day opens hundreds of songs on the same two players: a player keeps
// one playbin between its media, and every other one, with its file and bus
// descriptors, must be freed: after a play that ended, after a new open that
// replaced a medium, after a failed open, and with the player itself.
TEST(MediaPlayer, EveryPipelineIsFreedWithItsDescriptors) {
    const MediaFiles& files = MediaFiles::get();
    constexpr int kRounds = 12;
    auto player = std::make_unique<MediaPlayer>();
    NoticeLog notices(*player);
    std::set<GObject*> alive;
    int built = 0;
    auto openWatched = [&](const QString& path) {
        player->setFileName(path);
        player->open();
        GObject* pipeline = G_OBJECT(player->pipeline());
        if (alive.insert(pipeline).second) {
            g_object_weak_ref(pipeline, forgetFinalised, &alive);
            ++built;
        }
    };
    // One round first, so that plugin loading and thread pools are counted in.
    openWatched(files.wav);
    player->close();
    pumpEvents(50);
    const int descriptorsBefore = openDescriptors();

    for (int round = 0; round < kRounds; ++round) {
        openWatched(files.cbrMp3);
        player->play();
        ASSERT_TRUE(waitUntil([&] { return notices.count > round; }));
        openWatched(files.wav); // replaces the finished one
        player->play();
        player->stop();
        player->close();
        player->setFileName(files.textMp3);
        EXPECT_THROW(player->open(), EMediaDeviceError);
    }
    pumpEvents(100);

    EXPECT_GE(built, kRounds); // a failed open does not keep its playbin
    EXPECT_LE(alive.size(), 1U);
    EXPECT_LE(openDescriptors(), descriptorsBefore);
    player.reset();
    EXPECT_TRUE(alive.empty());
}

} // namespace
} // namespace trelvan::test

namespace trelvan::test {
namespace {

// The volume element's value, read every 10 ms for `ms` while events go on.
QList<double> sampleVolume(const MediaPlayer& player, int ms) {
    QList<double> values;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        values << gainOf(player);
        pumpEvents(10);
    }
    return values;
}

// A ramp moves the element's volume buffer by buffer along a line: it falls
// without a jump and is silent once its time has passed, while the medium
// still plays.
TEST(MediaPlayerRamp, FallsSmoothlyToSilenceWithinItsTime) {
    MediaPlayer player;
    player.setFileName(MediaFiles::get().longWav);
    player.open();
    player.setVolume(1000);
    player.play();
    pumpEvents(100);
    QElapsedTimer clock;
    clock.start();
    player.rampVolume(0, 600);
    EXPECT_TRUE(player.isRamping());
    const QList<double> values = sampleVolume(player, 650);
    EXPECT_LT(clock.elapsed(), 900); // still well inside the 1.5 s sound
    int between = 0;
    for (qsizetype i = 1; i < values.size(); ++i) {
        EXPECT_LE(values[i], values[i - 1] + 1e-9) << "sample " << i;
        // No step larger than a few buffers' worth of the line.
        EXPECT_LT(values[i - 1] - values[i], 0.35) << "sample " << i;
        between += values[i] > 0.05 && values[i] < 0.95;
    }
    EXPECT_GE(between, 5) << "the volume jumped instead of moving along the ramp";
    EXPECT_LT(values.last(), 0.02);
    EXPECT_LT(gainOf(player), 1e-6); // the end of the ramp holds
}

enum class RampCut { Play, Stop, SetVolume, Open, Close };

class RampCutShort : public ::testing::TestWithParam<RampCut> {};

// Every other command ends a ramp; the medium is back at the volume last set
// (a newly opened one too), and the ramp no longer moves it.
TEST_P(RampCutShort, BackAtTheSetVolume) {
    MediaPlayer player;
    player.setFileName(MediaFiles::get().longWav);
    player.open();
    player.setVolume(800);
    player.play();
    pumpEvents(50);
    player.rampVolume(0, 400);
    // The ramp begins with the first sound not yet handled, which a slow
    // (sanitizer) build may reach only some time later.
    ASSERT_TRUE(waitUntil([&] { return gainOf(player) < gainForVolume(800); }, 350));

    double expected = gainForVolume(800);
    switch (GetParam()) {
    case RampCut::Play:
        player.play();
        break;
    case RampCut::Stop:
        player.stop();
        break;
    case RampCut::SetVolume:
        player.setVolume(300);
        expected = gainForVolume(300);
        break;
    case RampCut::Open:
        player.open();
        player.play();
        break;
    case RampCut::Close:
        player.close();
        EXPECT_FALSE(player.isRamping());
        EXPECT_EQ(player.gain(), nullptr);
        player.rampVolume(0, 100); // nothing without a device
        return;
    }
    EXPECT_FALSE(player.isRamping());
    EXPECT_NEAR(gainOf(player), expected, 1e-6);
    if (GetParam() == RampCut::Stop)
        player.play();
    pumpEvents(400); // past the ramp's end
    EXPECT_NEAR(gainOf(player), expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Commands, RampCutShort,
                         ::testing::Values(RampCut::Play, RampCut::Stop, RampCut::SetVolume,
                                           RampCut::Open, RampCut::Close));

} // namespace
} // namespace trelvan::test

namespace trelvan::test {
namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FollowCase {
    const char* name;
    bool cancelled;    // cancelNext() before the end
    bool stagedExists; // the staged copy is there when its turn comes
};

class FollowingSong : public ::testing::TestWithParam<FollowCase> {};

// A queued song (another rate and channel count) follows without a notice in
// between: the staged copy has become the working copy, and the player
// speaks of the new song until its own end. Cancelled, or without its staged
// copy, the song ends with its notice as always and nothing is moved.
TEST_P(FollowingSong, FollowsWithoutNoticeOrEndsAsAlways) {
    const FollowCase& test = GetParam();
    const MediaFiles& files = MediaFiles::get();
    QTemporaryDir dir;
    const QString working = dir.filePath(QStringLiteral("temp.mp3"));
    const QString staged = dir.filePath(QStringLiteral(".temp.mp3.next"));
    ASSERT_TRUE(QFile::copy(files.longWav, working));
    if (test.stagedExists) {
        ASSERT_TRUE(QFile::copy(files.mpeg25Mp3, staged));
    }

    MediaPlayer player;
    NoticeLog notices(player);
    int started = 0;
    int noticesAtStart = -1;
    qint64 positionAtStart = -1;
    QObject::connect(&player, &Player::nextStarted, [&] {
        ++started;
        noticesAtStart = notices.count;
        positionAtStart = player.position();
    });
    player.setWorkingCopy(working, QStringLiteral("first.mp3"));
    EXPECT_FALSE(player.canPrepareNext()); // nothing open yet
    player.open();
    ASSERT_TRUE(player.prepareNext(staged, working, QStringLiteral("second.mp3"), 0.0));
    EXPECT_TRUE(player.hasNextQueued());
    if (test.cancelled) {
        EXPECT_TRUE(player.cancelNext());
    }
    player.play();

    const bool follows = !test.cancelled && test.stagedExists;
    if (follows) {
        ASSERT_TRUE(waitUntil([&] { return started > 0; }));
        EXPECT_EQ(noticesAtStart, 0);
        EXPECT_EQ(player.fileName(), working);
        EXPECT_FALSE(QFile::exists(staged));
        EXPECT_EQ(fileBytes(working), fileBytes(files.mpeg25Mp3));
        // The new song's position, not the 1.5 s one's before it; a busy
        // (sanitizer) build may hear of the switch a few hundred ms late.
        EXPECT_GE(positionAtStart, 0);
        EXPECT_LT(positionAtStart, 1000);
        // The new song's length, about 0.5 s, known once its parser has seen a frame.
        EXPECT_TRUE(waitUntil([&] { return player.length() >= 300; }, 300)) << player.length();
    }
    ASSERT_TRUE(waitUntil([&] { return notices.count > 0; }));
    pumpEvents(100);
    EXPECT_EQ(started, follows ? 1 : 0);
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(notices.error, 0);
    EXPECT_EQ(notices.position, notices.trackLength);
    EXPECT_FALSE(player.hasNextQueued());
    if (!follows) {
        EXPECT_EQ(fileBytes(working), fileBytes(files.longWav));
        EXPECT_EQ(QFile::exists(staged), test.stagedExists);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowingSong,
                         ::testing::Values(FollowCase{"Queued", false, true},
                                           FollowCase{"Cancelled", true, true},
                                           FollowCase{"StagedCopyGone", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The kept playbin serves the next medium: a close and open of another file
// builds nothing new, and the new medium starts at the volume last set.
TEST(MediaPlayer, KeepsItsPlaybinBetweenMediaAtTheSetVolume) {
    const MediaFiles& files = MediaFiles::get();
    MediaPlayer player;
    player.setFileName(files.wav);
    player.open();
    GstElement* first = player.pipeline();
    player.setVolume(300);
    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.length(), 0);
    player.setFileName(files.cbrMp3);
    player.open();
    EXPECT_EQ(player.pipeline(), first);
    EXPECT_NEAR(gainOf(player), gainForVolume(300), 1e-6);
    EXPECT_GE(player.length(), 350);
}

// The level each buffer leaves the volume element with, and whether it is
// the first of its stream: what the output is given, sound by sound.
class LevelAtOutput {
public:
    explicit LevelAtOutput(GstElement* gain) : gain_(gain) {
        GstPad* input = gst_element_get_static_pad(gain, "sink");
        eventProbe_ = gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                                        &LevelAtOutput::onEvent, this, nullptr);
        gst_object_unref(input);
        GstPad* output = gst_element_get_static_pad(gain, "src");
        bufferProbe_ = gst_pad_add_probe(output, GST_PAD_PROBE_TYPE_BUFFER,
                                         &LevelAtOutput::onBuffer, this, nullptr);
        gst_object_unref(output);
    }
    ~LevelAtOutput() {
        GstPad* input = gst_element_get_static_pad(gain_, "sink");
        gst_pad_remove_probe(input, eventProbe_);
        gst_object_unref(input);
        GstPad* output = gst_element_get_static_pad(gain_, "src");
        gst_pad_remove_probe(output, bufferProbe_);
        gst_object_unref(output);
    }
    LevelAtOutput(const LevelAtOutput&) = delete;
    LevelAtOutput& operator=(const LevelAtOutput&) = delete;

    // The level of the first buffer of each stream, in order.
    std::vector<double> firstLevels() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return firstLevels_;
    }

private:
    static GstPadProbeReturn onEvent(GstPad*, GstPadProbeInfo* info, gpointer self) {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_STREAM_START) {
            auto* levels = static_cast<LevelAtOutput*>(self);
            const std::lock_guard<std::mutex> lock(levels->mutex_);
            levels->newStream_ = true;
        }
        return GST_PAD_PROBE_OK;
    }
    static GstPadProbeReturn onBuffer(GstPad*, GstPadProbeInfo*, gpointer self) {
        auto* levels = static_cast<LevelAtOutput*>(self);
        gdouble volume = -1;
        g_object_get(levels->gain_, "volume", &volume, nullptr);
        const std::lock_guard<std::mutex> lock(levels->mutex_);
        if (levels->newStream_)
            levels->firstLevels_.push_back(volume);
        levels->newStream_ = false;
        return GST_PAD_PROBE_OK;
    }

    GstElement* gain_;
    gulong eventProbe_ = 0;
    gulong bufferProbe_ = 0;
    mutable std::mutex mutex_;
    bool newStream_ = false;
    std::vector<double> firstLevels_;
};

// No sound reaches the output at a level other than the one set: a medium's
// prerolled first buffer already has the volume and trim set before open(),
// and a song that follows without a gap has its own trim from its first
// buffer on, however late the window hears of the switch.
TEST(MediaPlayer, FirstSoundOfEveryMediumHasItsSetLevel) {
    const MediaFiles& files = MediaFiles::get();
    QTemporaryDir dir;
    const QString working = dir.filePath(QStringLiteral("temp.mp3"));
    const QString staged = dir.filePath(QStringLiteral(".temp.mp3.next"));
    ASSERT_TRUE(QFile::copy(files.longWav, working)); // longer than playbin reads ahead
    ASSERT_TRUE(QFile::copy(files.cbrMp3, staged));

    MediaPlayer player;
    player.setFileName(files.wav);
    player.open(); // builds the kept playbin, whose volume element is watched below
    LevelAtOutput levels(player.gain());
    player.close();

    player.setVolume(500);
    player.setTrimDb(-6);
    player.setWorkingCopy(working, QStringLiteral("first.mp3"));
    player.open();
    ASSERT_TRUE(player.prepareNext(staged, working, QStringLiteral("second.mp3"), -12));
    player.play();
    ASSERT_TRUE(waitUntil([&] { return levels.firstLevels().size() >= 2; }, 5000));
    const std::vector<double> first = levels.firstLevels();
    EXPECT_NEAR(first[0], gainForVolume(500) * gainForDecibels(-6), 1e-6) << "the opened medium";
    EXPECT_NEAR(first[1], gainForVolume(500) * gainForDecibels(-12), 1e-6)
        << "the song that follows";
    player.close();
}

} // namespace
} // namespace trelvan::test
