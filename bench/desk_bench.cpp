// The music desk's share of the budget table: a cue's Play click, and the step
// from the end of a song to the next song of a list, each to the first buffer
// at the sink, against a bare playbin opening and playing the same file.
#include "Bench.h"
#include "BenchSupport.h"
#include "MediaTiming.h"

#include "music/ListOperations.h"
#include "music/Musik.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FileCopy.h"
#include "platform/media/Gstreamer.h"
#include "platform/media/MediaPlayer.h"
#include "platform/show/ProgramFolder.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QThread>

namespace trelvan::bench {
namespace {

// The real player, with a first-buffer watch put on each play it starts and
// the time of each end notice noted.
class WatchedPlayer final : public Player {
public:
    // The end-notice time is stored before the notice is passed on, so it precedes any work the
    // desk does in response.
    WatchedPlayer() {
        connect(&inner_, &Player::notify, this, [this] {
            notifiedAt = Clock::now();
            emit notify();
        });
    }

    // While null, play() attaches no watch.
    FirstBuffer* watch = nullptr; // set by the figure before the command
    Clock::time_point notifiedAt;

    void setFileName(const QString& path) override { inner_.setFileName(path); }
    void setWorkingCopy(const QString& workingCopy, const QString& chosen) override {
        inner_.setWorkingCopy(workingCopy, chosen);
    }
    QString fileName() const override { return inner_.fileName(); }
    void open() override { inner_.open(); }
    // The watch is attached before the inner play starts, so the first handoff cannot be missed;
    // this relies on the inner pipeline existing by then.
    void play() override {
        if (watch)
            watch->attach(inner_.pipeline());
        inner_.play();
    }
    void stop() override { inner_.stop(); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    int deviceId() const override { return inner_.deviceId(); }
    qint64 length() const override { return inner_.length(); }
    qint64 trackLength() const override { return inner_.trackLength(); }
    qint64 position() const override { return inner_.position(); }
    void seek(qint64 ms) override { inner_.seek(ms); }
    int error() const override { return inner_.error(); }
    QString errorMessage() const override { return inner_.errorMessage(); }
    void setVolume(int volume) override { inner_.setVolume(volume); }
    void rampVolume(int volume, qint64 durationMs) override {
        inner_.rampVolume(volume, durationMs);
    }
    void setOutput(const QString& outputName) override { inner_.setOutput(outputName); }
    void setTrimDb(double decibels) override { inner_.setTrimDb(decibels); }

private:
    MediaPlayer inner_;
};

// Pumps events so the desk's queued handlers keep running, for at most 10 s, and returns the final
// state of the predicate.
template <typename Predicate> bool processUntil(Predicate done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done() && Clock::now() < deadline) {
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    return done();
}

std::vector<Figure> deskFigures() {
    ensureGstreamer();
    // Declared before the players, so they are built with the bench sink and the old value is
    // restored only after they are gone.
    const ScopedAudioSink sink(benchSinkDescription());
    QuietDialogs silent;
    setDialogs(&silent);
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    setExecutableFileName(QStringLiteral("trelvan-control"));
    const QString song = dir.filePath(QStringLiteral("song.mp3"));
    // 5.1 MB gives 318 one-second buffers (see renderMp3).
    renderMp3(song, 5.1);
    const QString shortSong = dir.filePath(QStringLiteral("short.mp3"));
    // Only eight buffers long, so its end follows soon after the list starts.
    render(
        QStringLiteral("audiotestsrc num-buffers=8 ! audioconvert ! "
                       "lamemp3enc target=bitrate bitrate=128 cbr=true ! filesink location=\"%1\"")
            .arg(shortSong));

    WatchedPlayer cuePlayer;
    WatchedPlayer listPlayer;
    TfrmMusik desk(cuePlayer, listPlayer);
    desk.CuePath[0] = song;

    const auto cueClick = [&] {
        FirstBuffer first;
        cuePlayer.watch = &first;
        const Clock::time_point start = Clock::now();
        desk.btnPlayEroeffnungClick();
        const double ms = first.msSince(start);
        cuePlayer.watch = nullptr;
        // Stopping after each run makes the next click start from the same state.
        desk.btnStopEroeffnungClick();
        return ms;
    };
    const auto [cue, cueFloor] =
        measurePair(cueClick, [&] { return barePlaybinToFirstBuffer(song); });

    // A short song, then the 5 MB song from the working copy "temp.mp3".
    replaceListEntries(desk.ListBox1, {shortSong, song});
    const auto nextSong = [&] {
        selectEntry(desk.ListBox1, 0);
        desk.btnMediaPlayer2StartClick();
        FirstBuffer first;
        listPlayer.watch = &first;
        // Waits until the desk has moved on to the second entry and its first buffer has reached
        // the sink. The time is then counted from the player's end notice, so it covers closing
        // the song, the working copy, open and play.
        processUntil([&] { return desk.NextSongIndex == 2 && first.arrived(); });
        const double ms = first.msSince(listPlayer.notifiedAt);
        listPlayer.watch = nullptr;
        desk.btnMediaplayer2StopClick();
        return ms;
    };
    const auto [next, nextFloor] =
        measurePair(nextSong, [&] { return barePlaybinToFirstBuffer(song); });

    // The working copy is part of the behaviour but not of the floor.
    const QString copyTarget = dir.filePath(QStringLiteral("copy.mp3"));
    // Timed on its own, only for the note, because the floor makes no copy.
    const double copyMs = medianMs(kMediaRuns, [&] { copyReplacing(song, copyTarget); });
    const QString copyNote =
        QStringLiteral(" (the 5 MB copy alone takes %1 ms)").arg(copyMs, 0, 'f', 1);

    // The silent dialogs go out of scope at return, so the global pointer is cleared before the
    // figures are built.
    setDialogs(nullptr);
    std::vector<Figure> figures;
    figures.push_back({QStringLiteral("cue Play click to first buffer (5 MB MP3, copy included)"),
                       cue, cueFloor, QStringLiteral("ms"), 1.3,
                       QStringLiteral("the desk's Play handler: copy to xc1.mp3, open, play, "
                                      "display; vs bare playbin open + play of the same file") +
                           copyNote,
                       false, 0});
    figures.push_back({QStringLiteral("end of a song to first buffer of the next (list)"), next,
                       nextFloor, QStringLiteral("ms"), 1.3,
                       QStringLiteral("from the player's end notice through closing the song, "
                                      "the copy to temp.mp3, open and play; vs bare playbin "
                                      "open + play") +
                           copyNote,
                       false, 0});
    return figures;
}

} // namespace

// Registers the desk benchmark under "desk".
TRELVAN_BENCH("desk", deskFigures);

} // namespace trelvan::bench
