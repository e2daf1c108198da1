#pragma once

#include "platform/media/LevelTap.h"

#include <gst/gst.h>

#include <QString>

namespace trelvan {

// Initialises GStreamer once per process; cheap to call again.
void ensureGstreamer();

// The gst-launch description of the audio output: TRELVAN_AUDIO_SINK when set
// (tests and benchmarks use "fakesink sync=true"), else the output named
// `chosenOutput` (see AudioOutputs.h) when it is there, else "autoaudiosink".
// A chosen output that is missing is told once (routeToChosenOutput).
QString audioSinkDescription(const QString& chosenOutput = QString());

// A new, floating audio output element built from audioSinkDescription(), or
// nullptr when the description cannot be built.
GstElement* makeAudioSink();

// The playbin flag set for sound only: audio, and no video or subtitles, so no
// window ever opens, not even for cover art. Volume is our own element in the
// output (see AudioPlaybin): playbin's soft-volume element is never freed by
// GStreamer 1.22 and would leak one per opened file.
constexpr guint kAudioOnlyPlayFlags = 0x02;

// A playbin for the sound of one file, with its output and gain element.
struct AudioPlaybin {
    GstElement* pipeline = nullptr; // a full reference, owned by the caller
    GstElement* output = nullptr;   // the audio output bin, owned by the pipeline
    GstElement* gain = nullptr;     // the "volume" element before the output, likewise
    GstElement* meter = nullptr;    // the "level" element after it, likewise
};

// A file opened on a playbin that plays to no output, prerolled, for reading
// what it says of itself (its length, its tags); everything is released at
// the end of the probe's scope, whatever is left queued on its bus.
class SilentProbe {
public:
    // Waits up to `timeout` for the file to preroll.
    SilentProbe(const QString& absolutePath, GstClockTime timeout);
    ~SilentProbe();
    SilentProbe(const SilentProbe&) = delete;
    SilentProbe& operator=(const SilentProbe&) = delete;

    // False when the playbin could not be made or the file did not preroll.
    bool prerolled() const { return prerolled_; }
    GstElement* playbin() const { return playbin_; }
    GstBus* bus() const { return bus_; }

private:
    GstElement* playbin_ = nullptr;
    GstBus* bus_ = nullptr;
    bool prerolled_ = false;
};

// Switches the readings of a playbin's meter (AudioPlaybin::meter) on or off.
void setMetering(GstElement* meter, bool on);

// A reading of a meter is stored in `tap`; true when `message` was one (a
// bus handler then has nothing more to do with it).
bool readLevelMessage(GstMessage* message, LevelTap& tap);

// Builds the playbin for `absolutePath` (none yet when empty) with the audio
// output `chosenOutput` (empty: the default); in NULL state. The pipeline is
// nullptr when the output or playbin cannot be built.
AudioPlaybin makeAudioPlaybin(const QString& absolutePath, const QString& chosenOutput = QString());

// True when `output` (at least READY) found no sound device: the automatic
// output then stands in a silent sink, and nothing would be heard.
bool outputIsSilentStandIn(GstElement* output);

} // namespace trelvan
