#pragma once

namespace trelvan {

// The one place where the volume scale meets the audio: 0..1000 (clamped) to a
// linear gain 0.0..1.0 along a power curve, so that the lower half of the bar
// is still heard and its steps sound like steps of loudness.
double gainForVolume(int volume);

// The gain of a volume in dB (-inf for 0).
double decibelsForVolume(int volume);

// The linear gain of a level in dB (-20 dB: 0.1).
double gainForDecibels(double decibels);

// The volume whose gain is `decibels` lower than that of `volume`.
int volumeLoweredBy(int volume, double decibels);

} // namespace trelvan
