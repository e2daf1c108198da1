#include "platform/media/SoundPlayer.h"

#include "platform/media/Gstreamer.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <optional>
#include <utility>

namespace trelvan {
namespace {

constexpr GstClockTime kPrerollTimeout = 5 * GST_SECOND;
// Headroom over the sound's own duration before the wait gives up; a sound of
// unknown duration may take up to ten minutes.
constexpr GstClockTime kEndSlack = 5 * GST_SECOND;
constexpr GstClockTime kUnknownDurationLimit = 600 * GST_SECOND;

// Two tones of 0.15 s each (15 buffers of 10 ms), joined by concat.
QString defaultSoundDescription(const SoundOutput& output) {
    const QString tone = QStringLiteral("audiotestsrc wave=sine volume=0.4 freq=%1 "
                                        "num-buffers=15 samplesperbuffer=441 ! "
                                        "audio/x-raw,rate=44100,channels=1 ! c. ");
    return QStringLiteral("concat name=c ! audioconvert ! audioresample ! volume volume=%1 ! ")
               .arg(output.gain) +
           audioSinkDescription(output.outputName) + QLatin1Char(' ') + tone.arg(880) +
           tone.arg(660);
}

// The event loop of the sound that plays with events running, if any: an
// event handled meanwhile may end it (endPlayingSound).
QEventLoop* waitingLoop = nullptr;

// True while playSoundSync() waits for a sound to end.
bool soundPlays = false;

LevelTap& levels() {
    static LevelTap tap;
    return tap;
}

// On a streaming thread: the end or a failure of the sound ends the loop; a
// meter's reading is kept.
GstBusSyncReply quitAtEnd(GstBus*, GstMessage* message, gpointer loop) {
    if (readLevelMessage(message, levels())) {
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    if (type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR)
        QMetaObject::invokeMethod(static_cast<QEventLoop*>(loop), &QEventLoop::quit,
                                  Qt::QueuedConnection);
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// Runs `loop` until the playing pipeline's end (its bus handled by
// quitAtEnd since before it played), an error, `limit` or endPlayingSound().
// A sound started while another waits (an event handled meanwhile) gets a
// loop of its own; the outer one goes on afterwards.
void runEventsUntilEnd(QEventLoop& loop, GstClockTime limit) {
    QTimer timeLimit;
    timeLimit.setSingleShot(true);
    QObject::connect(&timeLimit, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeLimit.start(static_cast<int>(limit / GST_MSECOND));
    QEventLoop* outer = std::exchange(waitingLoop, &loop);
    loop.exec();
    waitingLoop = outer;
}

enum class Run {
    NotStarted, // preroll failed: not a playable sound
    Played,     // to its end, or until the stream broke off
    NoOutput,   // prerolled, but no sound device would make it heard
};

// Takes ownership of `pipeline`; `output` is the part of it that plays.
Run runToEnd(GstElement* pipeline, GstElement* output, bool eventsRun,
             const std::function<void(GstElement*)>& beforePlay) {
    Run run = Run::NotStarted;
    std::optional<QEventLoop> loop; // with events running: until the end
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    const bool prerolled = gst_element_get_state(pipeline, nullptr, nullptr, kPrerollTimeout) ==
                           GST_STATE_CHANGE_SUCCESS;
    if (prerolled && outputIsSilentStandIn(output)) {
        // Waiting out the sound's length in silence would only delay the operator.
        run = Run::NoOutput;
    } else if (prerolled) {
        gint64 duration = 0;
        const GstClockTime limit =
            gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration) && duration > 0
                ? static_cast<GstClockTime>(duration) + kEndSlack
                : kUnknownDurationLimit;
        if (beforePlay)
            beforePlay(pipeline);
        // Watched before it plays: a very short sound may end at once.
        if (eventsRun)
            gst_bus_set_sync_handler(bus, &quitAtEnd, &loop.emplace(), nullptr);
        if (gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
            run = Run::Played;
            const bool outer = std::exchange(soundPlays, true);
            // An error or the time limit ends the wait like the end of the
            // stream. Without events running, the wait is on the bus alone.
            if (loop)
                runEventsUntilEnd(*loop, limit);
            else if (GstMessage* end = gst_bus_timed_pop_filtered(
                         bus, limit,
                         static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
                gst_message_unref(end);
            soundPlays = outer;
        }
    }
    // NULL first: afterwards no streaming thread calls the sync handler.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    levels().fallSilent();
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    return run;
}

GstElement* defaultSoundPipeline(const SoundOutput& output) {
    GError* error = nullptr;
    GstElement* pipeline =
        gst_parse_launch(defaultSoundDescription(output).toUtf8().constData(), &error);
    if (error) {
        g_error_free(error);
        if (pipeline)
            gst_object_unref(gst_object_ref_sink(pipeline));
        return nullptr;
    }
    return GST_ELEMENT(gst_object_ref_sink(pipeline));
}

} // namespace

SoundOutcome playSoundSync(const QString& path) {
    return playSoundSync(path, SoundOutput{});
}

SoundOutcome playSoundSync(const QString& path,
                           const std::function<void(GstElement*)>& beforePlay) {
    return playSoundSync(path, SoundOutput{}, beforePlay);
}

SoundOutcome playSoundSync(const QString& path, const SoundOutput& output,
                           const std::function<void(GstElement*)>& beforePlay) {
    ensureGstreamer();
    const QFileInfo file(path);
    Run run = Run::NotStarted;
    if (file.isFile() && file.isReadable()) {
        const AudioPlaybin playbin = makeAudioPlaybin(file.absoluteFilePath(), output.outputName);
        if (playbin.pipeline) {
            g_object_set(playbin.gain, "volume", output.gain, nullptr);
            setMetering(playbin.meter, output.metering && output.eventsRun);
            run = runToEnd(playbin.pipeline, playbin.output, output.eventsRun, beforePlay);
        }
    }
    if (run == Run::Played)
        return SoundOutcome::File;
    if (run == Run::NotStarted) {
        GstElement* beep = defaultSoundPipeline(output);
        run = beep ? runToEnd(beep, beep, output.eventsRun, beforePlay) : Run::NotStarted;
        if (run == Run::Played)
            return SoundOutcome::DefaultSound;
    }
    return run == Run::NoOutput ? SoundOutcome::NoOutput : SoundOutcome::Silent;
}

const LevelTap& announcementLevels() {
    return levels();
}

bool soundIsPlaying() {
    return soundPlays;
}

void endPlayingSound() {
    if (waitingLoop)
        waitingLoop->quit();
}

} // namespace trelvan
