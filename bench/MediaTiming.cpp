/*
 * Measures the time from a command to the first buffer that a named fakesink renders, and supplies
 * the test files and the bare-playbin floor those measurements are compared with.
 * benchSinkDescription builds the sink that TRELVAN_AUDIO_SINK points players at.
 * FirstBuffer::attach hooks that sink's handoff signal, onHandoff stores the first arrival
 * atomically from the streaming thread, and msSince polls for it from the caller's thread. render
 * and renderMp3 write files by running a gst-launch pipeline to its end through
 * waitForEndAndRelease. measurePair alternates a measured action with its floor and returns both
 * medians.
 */
#include "MediaTiming.h"

#include "platform/media/Gstreamer.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

namespace trelvan::bench {
namespace {

// Takes the values by copy because it sorts them. With kMediaRuns of 9 it returns index 4, the
// middle.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

QByteArray benchSinkDescription() {
    // The name must match kSinkName, or attach cannot find the sink. sync=true renders each buffer
    // at its clock time, not as fast as it arrives.
    return QByteArray("fakesink name=") + kSinkName + " signal-handoffs=true sync=true";
}

void FirstBuffer::attach(GstElement* pipeline) {
    // gst_bin_get_by_name hands back a new reference, which is dropped once the signal is
    // connected. The handler receives this FirstBuffer as raw data, so the object must stay alive
    // while the sink can still emit handoffs.
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), kSinkName);
    if (!sink)
        throw std::runtime_error("bench sink not found");
    g_signal_connect(sink, "handoff", G_CALLBACK(&FirstBuffer::onHandoff), this);
    gst_object_unref(sink);
}

double FirstBuffer::msSince(Clock::time_point start) const {
    // Polls every 50 µs, for at most 10 s.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (at.load() == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (at.load() == 0)
        return -1;
    // at holds a steady-clock count since the epoch; subtracting start's count gives the elapsed
    // time, converted to milliseconds.
    return std::chrono::duration<double, std::milli>(Clock::duration(at.load()) -
                                                     start.time_since_epoch())
        .count();
}

void FirstBuffer::onHandoff(GstElement*, GstBuffer*, GstPad*, gpointer self) {
    // The exchange stores only while at is still 0, so later handoffs never overwrite the first
    // time. A value of 0 means "not yet arrived".
    Clock::rep none = 0;
    static_cast<FirstBuffer*>(self)->at.compare_exchange_strong(
        none, Clock::now().time_since_epoch().count());
}

ScopedAudioSink::ScopedAudioSink(const QByteArray& description)
    : old_(qgetenv("TRELVAN_AUDIO_SINK")) {
    qputenv("TRELVAN_AUDIO_SINK", description);
}

ScopedAudioSink::~ScopedAudioSink() {
    if (old_.isNull())
        qunsetenv("TRELVAN_AUDIO_SINK");
    else
        qputenv("TRELVAN_AUDIO_SINK", old_);
}

void render(const QString& description) {
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (error)
        throw std::runtime_error(error->message);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    // Allows up to 120 s for a file to be written.
    waitForEndAndRelease(pipeline, 120 * GST_SECOND);
}

void waitForEndAndRelease(GstElement* pipeline, GstClockTime timeout) {
    GstBus* bus = gst_element_get_bus(pipeline);
    // Returns on end-of-stream or error, or after the timeout with nothing popped; in every case
    // the pipeline is then stopped and released.
    if (GstMessage* end = gst_bus_timed_pop_filtered(
            bus, timeout, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
        gst_message_unref(end);
    gst_object_unref(bus);
    // The pipeline is set to NULL before its last reference is dropped, so its streaming threads
    // stop first.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

// The floor: playbin on the file with the same sink, prerolled, then played.
double barePlaybinToFirstBuffer(const QString& path) {
    FirstBuffer first;
    // The clock starts before playbin is built, so construction counts toward the floor, just as
    // it does for the program's players.
    const Clock::time_point start = Clock::now();
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
    g_object_set(playbin, "uri", uri, "audio-sink", makeAudioSink(), "flags", kAudioOnlyPlayFlags,
                 nullptr);
    g_free(uri);
    gst_element_set_state(playbin, GST_STATE_PAUSED);
    // Waits up to 5 s for preroll. attach comes only afterwards and is followed by PLAYING, so the
    // buffer timed is the first one played.
    gst_element_get_state(playbin, nullptr, nullptr, 5 * GST_SECOND);
    first.attach(playbin);
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    const double ms = first.msSince(start);
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    return ms;
}

void renderMp3(const QString& path, double megabytes) {
    // One-second buffers at 128 kbit/s are 16 KB each.
    render(
        QStringLiteral("audiotestsrc wave=pink-noise num-buffers=%1 samplesperbuffer=44100 ! "
                       "audio/x-raw,rate=44100,channels=2 ! "
                       "lamemp3enc target=bitrate bitrate=128 cbr=true ! filesink location=\"%2\"")
            .arg(int(megabytes * 1e6 / 16000))
            .arg(path));
}

// Alternates the two so that both see the same machine load and caches.
std::pair<double, double> measurePair(const std::function<double()>& measured,
                                      const std::function<double()>& floor) {
    // The warm-up results are discarded.
    measured(); // warm-up: plugin loading, page cache
    floor();
    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < kMediaRuns; ++i) {
        a.push_back(measured());
        b.push_back(floor());
    }
    return {median(a), median(b)};
}

} // namespace trelvan::bench
