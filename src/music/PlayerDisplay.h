#pragma once

#include <QString>
#include <QtGlobal>

class QLabel;

namespace trelvan {

// The song count under a list: "<count> Songs", no singular form.
QString songCountText(int count);

// The remaining time of a track, "m:ss min.": whole seconds of the length
// minus whole seconds of the position (each truncated), minutes unpadded.
// A position past the length (a stream whose length was underestimated) shows
// "0:00 min." rather than a negative time.
QString remainingTimeText(qint64 lengthMs, qint64 positionMs);

// A player's milliseconds as a progress bar value: QProgressBar counts in int,
// and a track of 24 days would not fit.
int progressValue(qint64 milliseconds);

// A volume bar's level for its hint: "−28 dB", "0 dB", "stumm" at 0.
QString volumeLevelText(int volume);

// Sets a time label's text; its width follows the text.
void setTimeText(QLabel* label, const QString& text);

} // namespace trelvan
