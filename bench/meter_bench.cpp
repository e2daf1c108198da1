// What the level meters cost: two players playing with their meters and the
// main window's three meters fed 25 times a second, against the same players
// without meters; the extra in percent of one core.
#include "Bench.h"
#include "MediaTiming.h"

#include "platform/media/Gstreamer.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/SoundPlayer.h"
#include "platform/widgets/LevelMeter.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>

namespace trelvan::bench {
namespace {

constexpr int kPlayMs = 3000;

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return time.tv_sec * 1000.0 + time.tv_usec / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Percent of one core the process used while both players played `song`.
double percentOfACoreWhilePlaying(const QString& song, bool metering) {
    MediaPlayer cuePlayer;
    MediaPlayer listPlayer;
    LevelMeter meters[3];
    LevelMeters feed;
    const auto never = [] { return false; };
    const auto always = [] { return true; };
    const auto announcements = [] { return announcementLevels().reading(); };
    const auto cues = [&] { return cuePlayer.meterReading(); };
    const auto lists = [&] { return listPlayer.meterReading(); };
    feed.add(&meters[0], announcements, never);
    feed.add(&meters[1], cues, always);
    feed.add(&meters[2], lists, always);
    for (MediaPlayer* player : {&cuePlayer, &listPlayer}) {
        player->setMetering(metering);
        player->setFileName(song);
        player->open();
    }
    feed.setRunning(metering);
    const double cpuBefore = cpuMs();
    const Clock::time_point start = Clock::now();
    cuePlayer.play();
    listPlayer.play();
    QEventLoop loop;
    QTimer::singleShot(kPlayMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = cpuMs() - cpuBefore;
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    feed.setRunning(false);
    cuePlayer.close();
    listPlayer.close();
    return 100.0 * cpu / wall;
}

std::vector<Figure> meterFigures() {
    ensureGstreamer();
    const ScopedAudioSink sink("fakesink sync=true");
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("song.mp3"));
    renderMp3(song, 0.1); // about 6 s
    // The lowest of three alternating runs each: the least disturbed.
    double with = 1e9;
    double without = 1e9;
    for (int run = 0; run < 3; ++run) {
        without = std::min(without, percentOfACoreWhilePlaying(song, false));
        with = std::min(with, percentOfACoreWhilePlaying(song, true));
    }
    Figure figure;
    figure.name = QStringLiteral("level meters on: extra CPU while two players play");
    figure.measured = std::max(0.0, with - without);
    figure.floor = without;
    figure.unit = QStringLiteral("%");
    figure.absoluteLimit = 5;
    figure.note = QStringLiteral("percent of one core: meters and their 25 Hz display on, minus "
                                 "the same play without; floor = the play without meters");
    return {figure};
}

} // namespace

TRELVAN_BENCH("meters", meterFigures);

} // namespace trelvan::bench
