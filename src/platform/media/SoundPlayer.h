#pragma once

#include "platform/media/LevelTap.h"

#include <QString>
#include <functional>

typedef struct _GstElement GstElement;

namespace trelvan {

enum class SoundOutcome {
    File,         // the file played (to its end, or until its stream broke off)
    DefaultSound, // the file was missing or unplayable: the built-in beep played
    Silent,       // not even the beep could play
    NoOutput,     // there is no sound device: nothing was heard, nothing waited for
};

// Where and how loud a sound plays, and how the caller waits for its end.
struct SoundOutput {
    QString outputName; // a stored output name (AudioOutputs.h); empty: the default
    double gain = 1.0;  // linear, 1.0: full level
    // False: the calling thread waits on the sound alone, and input stays
    // queued in the window system until the sound has ended. True: the Qt
    // event loop runs until then (timers, the players' notices, input), and
    // endPlayingSound() can end the sound early; what input must wait is the
    // caller's to hold back.
    bool eventsRun = false;
    // The sound's level goes to announcementLevels() while it plays; only
    // with events running, when a window can show it.
    bool metering = false;
};

// The level of the sound playSoundSync() plays with metering on; silence
// while none plays.
const LevelTap& announcementLevels();
// True while playSoundSync() plays a sound.
bool soundIsPlaying();

// Plays a sound file (WAV, or anything else GStreamer reads) to its end
// before returning (see SoundOutput::eventsRun for what runs meanwhile). A
// missing or unplayable file plays a short built-in two-tone beep instead.
SoundOutcome playSoundSync(const QString& path);

// The same; `beforePlay` is called with the pipeline once it has prerolled,
// right before it starts playing (for measurements).
SoundOutcome playSoundSync(const QString& path, const std::function<void(GstElement*)>& beforePlay);

// The same on `output`, the built-in beep included.
SoundOutcome playSoundSync(const QString& path, const SoundOutput& output,
                           const std::function<void(GstElement*)>& beforePlay = {});

// Ends the sound that playSoundSync() plays with events running now, as if it
// had played to its end; nothing when none plays.
void endPlayingSound();

} // namespace trelvan
