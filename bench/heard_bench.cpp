// What is heard, measured where it is heard: the program's players play into a
// private PulseAudio server with a null sink, and the sink's monitor is
// recorded. Trigger to first sound for a cue and an announcement, and the
// silence between two list songs, each against a floor played the same way in
// the same run. Run on its own: `trelvan-bench heard` (about two minutes); it
// needs the pulseaudio program.
#include "Bench.h"
#include "BenchSupport.h"
#include "MediaTiming.h"

#include "music/ListOperations.h"
#include "music/Musik.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/media/Gstreamer.h"
#include "platform/media/SoundPlayer.h"
#include "platform/show/ProgramFolder.h"
#include "support/RealPlayerDesk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace trelvan::bench {
namespace {

constexpr int kTrials = 12;
constexpr int kRate = 44100;
// A sample above this (of 32767) is sound: -40 dBFS, far below the test tones
// and far above the silence of a null sink.
constexpr int kSoundThreshold = 330;
// A run of quiet samples at least this long is silence, not the zero crossing
// of a tone (a 440 Hz tone at half scale stays below the threshold for one
// sample at most).
constexpr int kShortestSilence = 4;
// Each test song begins and ends with its encoder's silence (some 25 to 60 ms
// at these rates): every join has at least this much, and a shorter run is a
// hiccup of the recording, not a join.
constexpr double kShortestJoinMs = 10;

// A PulseAudio server of this benchmark alone, with one null sink as its
// default output; this process's players connect to it.
class PrivateSoundServer {
public:
    PrivateSoundServer() {
        // TRELVAN_HEARD_SERVER names a server already running with a sink
        // "heard" (a desktop's PipeWire, say): measured there instead.
        const QByteArray given = qgetenv("TRELVAN_HEARD_SERVER");
        if (!given.isEmpty()) {
            oldServer_ = qgetenv("PULSE_SERVER");
            qputenv("PULSE_SERVER", given);
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            throw std::runtime_error("the pulseaudio program is not installed");
        const QString socket = dir_.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        environment.insert(QStringLiteral("HOME"), dir_.path());
        server_.setProcessEnvironment(environment);
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                       QStringLiteral("--load=module-null-sink sink_name=heard"),
                       QStringLiteral("--load=module-native-protocol-unix socket=") + socket});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(socket) && waited.elapsed() < 10000)
            QThread::msleep(20);
        if (!QFile::exists(socket))
            throw std::runtime_error("the private sound server did not start");
        QThread::msleep(300);
        oldServer_ = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
    }
    ~PrivateSoundServer() {
        if (oldServer_.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", oldServer_);
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished(2000);
    }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    QProcessEnvironment clientEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"),
                           QString::fromLocal8Bit(qgetenv("PULSE_SERVER")));
        return environment;
    }

private:
    QTemporaryDir dir_;
    QProcess server_;
    QByteArray oldServer_;
};

// Records the null sink's monitor in small fragments. Each fragment is
// stamped with the steady clock when it arrives; the first sound after
// arm() is dated back from there by the samples that followed it in its
// fragment. Recording the arrival includes the monitor's own latency, the
// same for the program and its floor.
class MonitorRecorder {
public:
    MonitorRecorder() {
        GError* error = nullptr;
        pipeline_ =
            gst_parse_launch("pulsesrc device=heard.monitor latency-time=5000 buffer-time=500000 ! "
                             "audio/x-raw,format=S16LE,rate=44100,channels=1 ! "
                             "fakesink name=recorder sync=false signal-handoffs=true",
                             &error);
        if (error) {
            const std::string message = error->message;
            g_error_free(error);
            throw std::runtime_error(message);
        }
        GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline_), "recorder");
        g_signal_connect(sink, "handoff", G_CALLBACK(&MonitorRecorder::onFragment), this);
        gst_object_unref(sink);
        gst_element_set_state(pipeline_, GST_STATE_PLAYING);
        if (gst_element_get_state(pipeline_, nullptr, nullptr, 5 * GST_SECOND) ==
            GST_STATE_CHANGE_FAILURE)
            throw std::runtime_error("the monitor cannot be recorded");
        QThread::msleep(300);
    }
    ~MonitorRecorder() {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    void arm() {
        const std::lock_guard<std::mutex> lock(mutex_);
        onset_.reset();
        armed_ = true;
    }
    // Milliseconds from `trigger` to the first sound since arm(); -1 when none
    // came within 5 s (events are processed meanwhile).
    double msToSound(Clock::time_point trigger) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (onset_)
                    return std::chrono::duration<double, std::milli>(*onset_ - trigger).count();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::usleep(200);
        }
        return -1;
    }
    void keepSamples(bool on) {
        const std::lock_guard<std::mutex> lock(mutex_);
        keeping_ = on;
        if (on)
            samples_.clear();
    }
    std::vector<qint16> samples() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return samples_;
    }

private:
    static void onFragment(GstElement*, GstBuffer* buffer, GstPad*, gpointer self) {
        const Clock::time_point arrived = Clock::now();
        auto* recorder = static_cast<MonitorRecorder*>(self);
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        const auto* data = reinterpret_cast<const qint16*>(map.data);
        const size_t count = map.size / sizeof(qint16);
        {
            const std::lock_guard<std::mutex> lock(recorder->mutex_);
            if (recorder->keeping_)
                recorder->samples_.insert(recorder->samples_.end(), data, data + count);
            if (recorder->armed_) {
                for (size_t i = 0; i < count; ++i) {
                    if (std::abs(int(data[i])) > kSoundThreshold) {
                        const double after = double(count - i) / kRate;
                        recorder->onset_ = arrived - std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double>(after));
                        recorder->armed_ = false;
                        break;
                    }
                }
            }
        }
        gst_buffer_unmap(buffer, &map);
    }

    GstElement* pipeline_ = nullptr;
    std::mutex mutex_;
    bool armed_ = false;
    bool keeping_ = false;
    std::optional<Clock::time_point> onset_;
    std::vector<qint16> samples_;
};

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
    double p90 = 0;
};

Spread spreadOf(std::vector<double> values) {
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }),
                 values.end());
    if (values.empty())
        return {-1, -1, -1, -1};
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5))];
    };
    return {values.front(), at(0.5), values.back(), at(0.9)};
}

QString spreadText(const Spread& spread) {
    return QStringLiteral("min %1 / median %2 / p90 %3 / max %4 ms")
        .arg(spread.min, 0, 'f', 1)
        .arg(spread.median, 0, 'f', 1)
        .arg(spread.p90, 0, 'f', 1)
        .arg(spread.max, 0, 'f', 1);
}

void waitMs(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// A tone at half scale as MP3 of the given rate and channels.
void writeTone(const QString& path, double seconds, int frequency, int rate, int channels) {
    const int buffers = int(seconds * rate / 1024);
    render(
        QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=1024 freq=%2 volume=0.5 ! "
                       "audio/x-raw,rate=%3,channels=%4 ! audioconvert ! "
                       "lamemp3enc target=bitrate bitrate=128 cbr=true ! filesink location=\"%5\"")
            .arg(buffers)
            .arg(frequency)
            .arg(rate)
            .arg(channels)
            .arg(path));
}

void writeToneWav(const QString& path, double seconds) {
    const int buffers = int(seconds * 22050 / 1024);
    render(QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=1024 freq=523 volume=0.5 ! "
                          "audio/x-raw,rate=22050,channels=1 ! wavenc ! filesink location=\"%2\"")
               .arg(buffers)
               .arg(path));
}

// The floor of a Play: a bare playbin on the default output kept in READY
// (its output connected), handed the file and set to PLAYING at the trigger.
class KeptReadyPlaybin {
public:
    KeptReadyPlaybin() {
        playbin_ = gst_element_factory_make("playbin", nullptr);
        gst_object_ref_sink(playbin_);
        g_object_set(playbin_, "audio-sink", gst_element_factory_make("autoaudiosink", nullptr),
                     "flags", kAudioOnlyPlayFlags, nullptr);
        gst_element_set_state(playbin_, GST_STATE_READY);
    }
    ~KeptReadyPlaybin() {
        gst_element_set_state(playbin_, GST_STATE_NULL);
        gst_object_unref(playbin_);
    }
    KeptReadyPlaybin(const KeptReadyPlaybin&) = delete;
    KeptReadyPlaybin& operator=(const KeptReadyPlaybin&) = delete;

    void play(const QString& path) {
        gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
        g_object_set(playbin_, "uri", uri, nullptr);
        g_free(uri);
        gst_element_set_state(playbin_, GST_STATE_PLAYING);
    }
    void stop() { gst_element_set_state(playbin_, GST_STATE_READY); }

private:
    GstElement* playbin_ = nullptr;
};

// The floor of a cue player's GO: a playbin that has its file prerolled in
// PAUSED before the trigger and is only set to PLAYING at it.
class PrerolledPlaybin {
public:
    explicit PrerolledPlaybin(const QString& path) {
        playbin_ = gst_element_factory_make("playbin", nullptr);
        gst_object_ref_sink(playbin_);
        gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
        g_object_set(playbin_, "audio-sink", gst_element_factory_make("autoaudiosink", nullptr),
                     "flags", kAudioOnlyPlayFlags, "uri", uri, nullptr);
        g_free(uri);
        ready();
    }
    ~PrerolledPlaybin() {
        gst_element_set_state(playbin_, GST_STATE_NULL);
        gst_object_unref(playbin_);
    }
    PrerolledPlaybin(const PrerolledPlaybin&) = delete;
    PrerolledPlaybin& operator=(const PrerolledPlaybin&) = delete;

    void go() { gst_element_set_state(playbin_, GST_STATE_PLAYING); }
    // Back to the file's start, prerolled again for the next GO.
    void ready() {
        gst_element_set_state(playbin_, GST_STATE_READY);
        gst_element_set_state(playbin_, GST_STATE_PAUSED);
        gst_element_get_state(playbin_, nullptr, nullptr, 5 * GST_SECOND);
    }

private:
    GstElement* playbin_ = nullptr;
};

// The floor of the song step: a bare playbin that plays `songs` one after the
// other without a gap (the next file handed over when playbin asks for it).
// What silence it leaves between them is the files' own.
void playGaplessFloor(const QStringList& songs) {
    struct Queue {
        QStringList rest;
        std::mutex mutex;
    } queue{songs.mid(1), {}};
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    gst_object_ref_sink(playbin);
    // One format at the output, as the program has: a format change would
    // open a new stream on the sound server, heard as a gap of its own.
    GstElement* output = gst_parse_bin_from_description(
        "audioconvert ! audioresample ! audio/x-raw,rate=44100,channels=2 ! autoaudiosink", TRUE,
        nullptr);
    g_object_set(playbin, "audio-sink", output, "flags", kAudioOnlyPlayFlags, nullptr);
    const auto next = +[](GstElement* element, gpointer data) {
        auto* q = static_cast<Queue*>(data);
        const std::lock_guard<std::mutex> lock(q->mutex);
        if (q->rest.isEmpty())
            return;
        gchar* uri =
            gst_filename_to_uri(QFile::encodeName(q->rest.takeFirst()).constData(), nullptr);
        g_object_set(element, "uri", uri, nullptr);
        g_free(uri);
    };
    g_signal_connect(playbin, "about-to-finish", G_CALLBACK(next), &queue);
    gchar* uri = gst_filename_to_uri(QFile::encodeName(songs.first()).constData(), nullptr);
    g_object_set(playbin, "uri", uri, nullptr);
    g_free(uri);
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    waitForEndAndRelease(playbin, 120 * GST_SECOND);
}

// The silent runs between sounds in a recording, in ms, from the first sound
// to the last, as long as a join at least: one per join of two songs.
std::vector<double> silencesBetweenSounds(const std::vector<qint16>& samples) {
    std::vector<double> silences;
    size_t first = 0;
    while (first < samples.size() && std::abs(int(samples[first])) <= kSoundThreshold)
        ++first;
    size_t quietFrom = 0;
    bool quiet = false;
    for (size_t i = first; i < samples.size(); ++i) {
        const bool loud = std::abs(int(samples[i])) > kSoundThreshold;
        if (!loud && !quiet) {
            quiet = true;
            quietFrom = i;
        } else if (loud && quiet) {
            quiet = false;
            const double ms = 1000.0 * double(i - quietFrom) / kRate;
            if (i - quietFrom >= size_t(kShortestSilence) && ms >= kShortestJoinMs)
                silences.push_back(ms);
        }
    }
    return silences; // a silence still running at the end is the end of the last song
}

double secondsOfSound(const std::vector<qint16>& samples) {
    return double(std::count_if(samples.begin(), samples.end(),
                                [](qint16 v) { return std::abs(int(v)) > kSoundThreshold; })) /
           kRate;
}

// The songs of a list for the step figure: tones of changing rate and
// channel count, long enough that each is prepared before playbin asks.
QStringList writeSongs(const QTemporaryDir& dir, int count) {
    struct Format {
        int rate;
        int channels;
    };
    const Format formats[] = {{44100, 2}, {48000, 2}, {22050, 1}, {32000, 1}};
    QStringList songs;
    for (int i = 0; i < count; ++i) {
        const Format& format = formats[i % 4];
        const QString path = dir.filePath(QStringLiteral("song%1.mp3").arg(i));
        writeTone(path, 2.0, 440 + 110 * (i % 3), format.rate, format.channels);
        songs << path;
    }
    return songs;
}

std::vector<Figure> heardFigures() {
    ensureGstreamer();
    const PrivateSoundServer server;
    const ScopedAudioSink output("autoaudiosink");
    QuietDialogs silent;
    setDialogs(&silent);
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    setExecutableFileName(QStringLiteral("trelvan-control"));
    MonitorRecorder recorder;

    const QString cue = dir.filePath(QStringLiteral("cue.mp3"));
    writeTone(cue, 1.0, 440, 44100, 2);
    const QString announcement = dir.filePath(QStringLiteral("announcement.wav"));
    writeToneWav(announcement, 0.3);
    const QStringList songs = writeSongs(dir, 11);

    std::vector<double> cueMs, cueRestartMs, cueFloorMs, goFloorMs;
    {
        test::RealPlayerDesk real; // two players, as the program makes them
        TfrmMusik& desk = real.desk;
        desk.TrackBarPlayer1->setValue(desk.TrackBarPlayer1->maximum());
        desk.CuePath[0] = cue;
        KeptReadyPlaybin floor;
        PrerolledPlaybin go(cue);
        const auto heardAfter = [&](const std::function<void()>& trigger) {
            recorder.arm();
            const Clock::time_point at = Clock::now();
            trigger();
            return recorder.msToSound(at);
        };
        // One of each first: plugins load and the output connects.
        heardAfter([&] { desk.btnPlayEroeffnungClick(); });
        desk.btnStopEroeffnungClick();
        heardAfter([&] { floor.play(cue); });
        floor.stop();
        waitMs(300);
        for (int trial = 0; trial < kTrials; ++trial) {
            cueMs.push_back(heardAfter([&] { desk.btnPlayEroeffnungClick(); }));
            waitMs(150);
            desk.btnStopEroeffnungClick();
            waitMs(250);
            cueFloorMs.push_back(heardAfter([&] { floor.play(cue); }));
            waitMs(150);
            floor.stop();
            waitMs(250);
            goFloorMs.push_back(heardAfter([&] { go.go(); }));
            waitMs(150);
            go.ready();
            waitMs(250);
            // The double-click on a cue's name while another cue plays.
            desk.CuePath[1] = cue;
            desk.btnPlayEroeffnungClick();
            waitMs(200);
            desk.btnStopEroeffnungClick();
            waitMs(250);
            cueRestartMs.push_back(heardAfter([&] { desk.edtEinrittDblClick(); }));
            waitMs(150);
            desk.btnStopEroeffnungClick();
            waitMs(250);
        }
    }

    // A list's first song: Play on the selected entry and F11, each after the
    // list was stopped, against the cue's figure of the same run.
    std::vector<double> listPlayMs, listKeyMs;
    {
        test::RealPlayerDesk real; // two players, as the program makes them
        TfrmMusik& desk = real.desk;
        desk.TrackBarPlayer2->setValue(desk.TrackBarPlayer2->maximum());
        replaceListEntries(desk.ListBox1, songs.mid(0, 3));
        const auto heardAfter = [&](const std::function<void()>& trigger) {
            selectEntry(desk.ListBox1, 0);
            recorder.arm();
            const Clock::time_point at = Clock::now();
            trigger();
            const double ms = recorder.msToSound(at);
            waitMs(150);
            desk.btnMediaplayer2StopClick();
            waitMs(250);
            return ms;
        };
        heardAfter([&] { desk.btnMediaPlayer2StartClick(); }); // warm-up
        for (int trial = 0; trial < kTrials; ++trial) {
            listPlayMs.push_back(heardAfter([&] { desk.btnMediaPlayer2StartClick(); }));
            listKeyMs.push_back(heardAfter([&] { desk.liveKeyReleased(Qt::Key_F11, {}); }));
        }
    }

    std::vector<double> sayMs, sayFloorMs, paplayMs;
    for (int trial = 0; trial < kTrials; ++trial) {
        recorder.arm();
        Clock::time_point at = Clock::now();
        playSoundSync(announcement);
        sayMs.push_back(recorder.msToSound(at));
        waitMs(200);
        // The same sound by a fresh bare playbin.
        recorder.arm();
        at = Clock::now();
        {
            const ScopedAudioSink bare("autoaudiosink");
            GstElement* playbin = gst_element_factory_make("playbin", nullptr);
            gst_object_ref_sink(playbin);
            gchar* uri = gst_filename_to_uri(QFile::encodeName(announcement).constData(), nullptr);
            g_object_set(playbin, "uri", uri, "flags", kAudioOnlyPlayFlags, nullptr);
            g_free(uri);
            gst_element_set_state(playbin, GST_STATE_PLAYING);
            sayFloorMs.push_back(recorder.msToSound(at));
            waitForEndAndRelease(playbin, 5 * GST_SECOND);
        }
        waitMs(200);
        QProcess paplay;
        paplay.setProcessEnvironment(server.clientEnvironment());
        recorder.arm();
        at = Clock::now();
        paplay.start(QStringLiteral("paplay"), {announcement});
        paplayMs.push_back(recorder.msToSound(at));
        paplay.waitForFinished(5000);
        waitMs(200);
    }

    // The list: ten joins of songs of changing formats, then the same files
    // on the gapless floor.
    std::vector<double> joins, floorJoins;
    double heardSeconds = 0; // a recording that missed the songs would find no silence either
    {
        test::RealPlayerDesk real; // two players, as the program makes them
        TfrmMusik& desk = real.desk;
        desk.TrackBarPlayer2->setValue(desk.TrackBarPlayer2->maximum());
        replaceListEntries(desk.ListBox1, songs);
        selectEntry(desk.ListBox1, 0);
        recorder.keepSamples(true);
        desk.btnMediaPlayer2StartClick();
        QElapsedTimer waited;
        waited.start();
        while (desk.NextSongIndex != songs.size() && waited.elapsed() < 60000)
            waitMs(20);
        waitMs(1500); // into the last song, stopped before the list wraps round
        desk.btnMediaplayer2StopClick();
        recorder.keepSamples(false);
        joins = silencesBetweenSounds(recorder.samples());
        // On a busy machine the Stop may come only after the list wrapped round
        // to its first song: that join is not one of the list's.
        joins.resize(std::min(joins.size(), size_t(songs.size() - 1)));
        heardSeconds = secondsOfSound(recorder.samples());
    }
    waitMs(500);
    recorder.keepSamples(true);
    playGaplessFloor(songs);
    waitMs(300);
    recorder.keepSamples(false);
    floorJoins = silencesBetweenSounds(recorder.samples());
    setDialogs(nullptr);
    // The same files join in the same order: what the program adds is the
    // difference at each join.
    std::vector<double> added;
    for (size_t i = 0; i < std::min(joins.size(), floorJoins.size()); ++i)
        added.push_back(joins[i] - floorJoins[i]);
    const bool allJoinsFound =
        joins.size() == size_t(songs.size() - 1) && floorJoins.size() == joins.size();
    const Spread cue_ = spreadOf(cueMs);
    const Spread restart = spreadOf(cueRestartMs);
    const Spread cueFloor = spreadOf(cueFloorMs);
    const Spread say = spreadOf(sayMs);
    const Spread sayFloor = spreadOf(sayFloorMs);
    const Spread paplaySpread = spreadOf(paplayMs);
    const Spread join = spreadOf(joins);
    std::vector<double> addedSorted = added;
    std::sort(addedSorted.begin(), addedSorted.end());
    const double addedMedian = addedSorted.empty() ? -1 : addedSorted[addedSorted.size() / 2];
    const double addedP90 =
        addedSorted.empty()
            ? -1
            : addedSorted[std::min(addedSorted.size() - 1,
                                   size_t(0.9 * double(addedSorted.size() - 1) + 0.5))];
    const Spread floorJoin = spreadOf(floorJoins);
    const QString heard =
        QStringLiteral("heard on a private PulseAudio null sink, %1 trials; ").arg(kTrials);
    std::vector<Figure> figures;
    figures.push_back({QStringLiteral("heard: cue Play click to first sound"), cue_.median,
                       cueFloor.median, QStringLiteral("ms"), 1.1,
                       heard + QStringLiteral("program %1 (copy to xc1.mp3 included); floor, a "
                                              "bare playbin kept READY, %2")
                                   .arg(spreadText(cue_), spreadText(cueFloor))});
    figures.push_back({QStringLiteral("heard: cue double-click restart to first sound"),
                       restart.median, cueFloor.median, QStringLiteral("ms"), 1.1,
                       heard + QStringLiteral("program %1").arg(spreadText(restart))});
    const Spread goFloor = spreadOf(goFloorMs);
    figures.push_back({QStringLiteral("heard: cue Play against a prerolled playbin's GO"),
                       cue_.median, goFloor.median, QStringLiteral("ms"), 1.1,
                       heard + QStringLiteral("floor, a playbin prerolled before the trigger and "
                                              "set to PLAYING at it, %1")
                                   .arg(spreadText(goFloor))});
    const Spread listPlay = spreadOf(listPlayMs);
    const Spread listKey = spreadOf(listKeyMs);
    figures.push_back({QStringLiteral("heard: list Play to its first song, against the cue"),
                       listPlay.median, cue_.median, QStringLiteral("ms"), 1.2,
                       heard + QStringLiteral("program %1").arg(spreadText(listPlay))});
    figures.push_back({QStringLiteral("heard: F11 to the list's first song, against the cue"),
                       listKey.median, cue_.median, QStringLiteral("ms"), 1.2,
                       heard + QStringLiteral("program %1").arg(spreadText(listKey))});
    figures.push_back({QStringLiteral("heard: cue Play steadiness (p90 / median)"), cue_.p90,
                       cue_.median, QStringLiteral("ms"), 1.2, QString()});
    figures.push_back(
        {QStringLiteral("heard: announcement call to first sound"), say.median, sayFloor.median,
         QStringLiteral("ms"), 1.3,
         heard + QStringLiteral("program %1; floor, a bare playbin built at the call, %2; "
                                "paplay, its process start included, %3")
                     .arg(spreadText(say), spreadText(sayFloor), spreadText(paplaySpread))});
    Figure step{QStringLiteral("heard: silence added between list songs (median)"),
                addedMedian,
                0,
                QStringLiteral("ms"),
                0,
                QStringLiteral("%1 joins of 2 s MP3 tones at 44.1/48/22.05/32 kHz, stereo and "
                               "mono (%2 s of sound heard); program %3; floor, a bare gapless "
                               "playbin on the same files into one output format, %4 joins, %5 "
                               "(the files' own encoder silence); added at each join, min %6 / "
                               "p90 %7 / max %8 ms%9")
                    .arg(joins.size())
                    .arg(heardSeconds, 0, 'f', 1)
                    .arg(spreadText(join))
                    .arg(floorJoins.size())
                    .arg(spreadText(floorJoin))
                    .arg(addedSorted.empty() ? -1 : addedSorted.front(), 0, 'f', 1)
                    .arg(addedP90, 0, 'f', 1)
                    .arg(addedSorted.empty() ? -1 : addedSorted.back(), 0, 'f', 1)
                    .arg(allJoinsFound ? QString()
                                       : QStringLiteral("; NOT every join was found, the "
                                                        "recording is not to be trusted"))};
    step.absoluteLimit = allJoinsFound ? 2 : 0.001;
    figures.push_back(step);
    Figure stepP90{QStringLiteral("heard: silence added between list songs (p90)"),
                   addedP90,
                   0,
                   QStringLiteral("ms"),
                   0,
                   QString()};
    stepP90.absoluteLimit = 2;
    figures.push_back(stepP90);
    return figures;
}

std::vector<Figure> heardOrSkipped() {
    try {
        return heardFigures();
    } catch (const std::exception& error) {
        Figure skipped;
        skipped.name = QStringLiteral("heard: not measured");
        skipped.note = QString::fromLocal8Bit(error.what());
        return {skipped};
    }
}

TRELVAN_BENCH("heard", heardOrSkipped);

} // namespace
} // namespace trelvan::bench
