#include "authoring/WaveFile.h"

#include <QFile>
#include <QtEndian>

namespace trelvan {
namespace {

quint32 le32(const char* bytes) {
    return qFromLittleEndian<quint32>(bytes);
}

quint16 le16(const char* bytes) {
    return qFromLittleEndian<quint16>(bytes);
}

void readFormatChunk(const QByteArray& chunk, WaveHeader& header) {
    if (chunk.size() < 16)
        return;
    header.formatTag = le16(chunk.constData());
    header.channels = le16(chunk.constData() + 2);
    header.sampleRate = int(le32(chunk.constData() + 4));
    header.bitsPerSample = le16(chunk.constData() + 14);
}

void appendLe(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

qint64 WaveHeader::lengthMs() const {
    const qint64 bytesPerSecond = qint64(sampleRate) * channels * ((bitsPerSample + 7) / 8);
    if (bytesPerSecond <= 0)
        return 0;
    return dataAvailable * 1000 / bytesPerSecond;
}

std::optional<WaveHeader> readWaveHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveHeader header;
    bool hasFormat = false;
    // Chunks follow each other, each padded to an even size.
    while (!file.atEnd()) {
        const QByteArray chunkHeader = file.read(8);
        if (chunkHeader.size() < 8)
            break;
        const qint64 size = le32(chunkHeader.constData() + 4);
        const qint64 contentStart = file.pos();
        if (chunkHeader.startsWith("data")) {
            header.dataBytes = size;
            header.dataAvailable = qMin(size, file.size() - contentStart);
            return hasFormat ? std::optional<WaveHeader>(header) : std::nullopt;
        }
        if (chunkHeader.startsWith("fmt ")) {
            readFormatChunk(file.read(qMin<qint64>(size, 64)), header);
            hasFormat = true;
        }
        if (!file.seek(contentStart + size + (size & 1)))
            break;
    }
    return std::nullopt;
}

QByteArray monoPcmWave(const std::vector<qint16>& samples, int sampleRate) {
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray bytes;
    bytes.reserve(int(44 + dataBytes));
    bytes.append("RIFF");
    appendLe(bytes, 36 + dataBytes, 4);
    bytes.append("WAVEfmt ");
    appendLe(bytes, 16, 4);
    appendLe(bytes, 1, 2); // PCM
    appendLe(bytes, 1, 2); // mono
    appendLe(bytes, quint32(sampleRate), 4);
    appendLe(bytes, quint32(sampleRate) * 2, 4); // bytes a second
    appendLe(bytes, 2, 2);                       // bytes a frame
    appendLe(bytes, 16, 2);
    bytes.append("data");
    appendLe(bytes, dataBytes, 4);
    for (const qint16 sample : samples)
        appendLe(bytes, quint16(sample), 2);
    return bytes;
}

} // namespace trelvan
