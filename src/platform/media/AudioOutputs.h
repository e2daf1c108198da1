#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace trelvan {

// One sound output the operator can choose for a player.
struct AudioOutput {
    // Stored in the settings file: the output element's factory and its device
    // ("pulsesink:alsa_output.usb-…"), which stays the same after a restart and
    // after the device was plugged in again. Empty: the desktop's default output.
    QString name;
    QString displayName;     // what the options window shows
    QString sinkDescription; // the gst-launch description that plays on it
    bool isDefault = false;  // the desktop's default output now, where the system says so

    friend bool operator==(const AudioOutput&, const AudioOutput&) = default;
};

// The caption of the default output in the options window.
QString defaultOutputCaption();

// The outputs that can be chosen now.
class AudioOutputs {
public:
    virtual ~AudioOutputs() = default;
    virtual QList<AudioOutput> available() = 0;
};

// The outputs GStreamer's device monitor reports (PulseAudio or PipeWire sinks,
// ALSA devices). The monitor runs from the first call on, so later calls only
// copy its list.
AudioOutputs& systemAudioOutputs();

// Where a player's sound goes.
struct OutputRoute {
    QString sinkDescription; // empty: the default output
    QString missingOutput;   // the chosen output that is not there (default used instead)
};

// The route for the output named `chosen` among `available`: its description
// when it is there, else the default output and the name of the missing one.
OutputRoute routeOutput(const QString& chosen, const QList<AudioOutput>& available);

// The German message that `output` is missing and the default output plays.
QString missingOutputMessage(const QString& output);

// The desktop's name of the output stored as `name` (its description, such
// as "USB Audio Analog-Stereo"), as the messages name it: learnt from every
// list of the system's outputs and from what the settings kept of it; the
// stored name itself while neither has told it.
QString outputDescription(const QString& name);
void rememberOutputDescription(const QString& name, const QString& description);

// The route for `chosen` among the system's outputs now. A missing output is
// told to the fallback handler once per run and output name.
OutputRoute routeToChosenOutput(const QString& chosen);

// True when TRELVAN_AUDIO_SINK sets the output of every player.
bool audioSinkFromEnvironment();

// The German message that `output` went away while music played on it.
QString removedOutputMessage(const QString& output);

// A player plays on the chosen output `name` (found by routeToChosenOutput)
// from its construction to its end, so that its going away can be told.
class OutputInUse {
public:
    explicit OutputInUse(QString name);
    ~OutputInUse();
    OutputInUse(const OutputInUse&) = delete;
    OutputInUse& operator=(const OutputInUse&) = delete;

private:
    QString name_;
};

// The output `name` has gone (the device monitor reported its removal): when
// music plays on it, the fallback handler is told once. The sound server hands
// the music on to the default output, so nothing stops.
void outputRemoved(const QString& name);
// The same for every output in use that the routing's outputs no longer list.
void checkOutputsInUse();

// Receives the message of a missing output; without a handler it is dropped.
// The program shows it in the error box (queued: it may come during an open).
void setOutputFallbackHandler(std::function<void(const QString& message)> handler);
// The outputs routeToChosenOutput() asks; nullptr: systemAudioOutputs(). For tests.
void setAudioOutputsForRouting(AudioOutputs* outputs);
// The outputs there now, as the routing sees them.
QList<AudioOutput> routingOutputsNow();
// Forgets which missing outputs were told and the outputs' descriptions (a new
// run, for tests).
void forgetToldMissingOutputs();

} // namespace trelvan
