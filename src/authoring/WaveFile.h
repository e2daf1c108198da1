#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace trelvan {

// What the header of a RIFF/WAVE file says about its sound.
struct WaveHeader {
    int formatTag = 0; // 1 = PCM, 3 = floating point, 0xFFFE = extensible
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;     // as the data chunk's header gives it
    qint64 dataAvailable = 0; // what the file really holds of it
    qint64 lengthMs() const;
    bool isPlainPcm() const { return formatTag == 1 || formatTag == 3 || formatTag == 0xFFFE; }
};

// Reads the chunk headers only, never the sound itself, so checking thousands
// of announcements stays quick. Nothing when the file is no RIFF/WAVE file
// with a format and a data chunk.
std::optional<WaveHeader> readWaveHeader(const QString& path);

// A WAV file of 16-bit PCM mono samples at `sampleRate`.
QByteArray monoPcmWave(const std::vector<qint16>& samples, int sampleRate);

} // namespace trelvan
