/*
 * Reads just enough of a RIFF/WAVE file to report its format and the size of its sound data, and
 * builds a complete 16-bit mono PCM WAV file in memory. readWaveHeader checks the 12-byte RIFF
 * header, then walks the chunks: the "fmt " chunk fills the header through readFormatChunk, and
 * the first "data" chunk ends the walk. lengthMs turns the data bytes the file really holds into a
 * duration. monoPcmWave writes the same fields in order through appendLe, always with a 44-byte
 * header.
 */
#include "authoring/WaveFile.h"

#include <QFile>
#include <QtEndian>

#include <array>

namespace trelvan {
namespace {

quint32 le32(const char* bytes) {
    return qFromLittleEndian<quint32>(bytes);
}

quint16 le16(const char* bytes) {
    return qFromLittleEndian<quint16>(bytes);
}

// Reads into fixed buffers rather than QByteArray: the compiler cannot tell
// that a checked size rules out QByteArray's one-byte empty buffer, and warns.
template <size_t N> bool readExactly(QFile& file, std::array<char, N>& bytes) {
    return file.read(bytes.data(), qint64(N)) == qint64(N);
}

// Reads from the current position: tag at byte 0, channels at 2, rate at 4 and bits per sample at
// 14, skipping bytes 8 to 13. A chunk shorter than 16 bytes or a short read leaves the header's
// zeros. Any extra bytes, as in an extensible format, are skipped by the caller's seek.
void readFormatChunk(QFile& file, qint64 size, WaveHeader& header) {
    std::array<char, 16> chunk{};
    if (size < 16 || !readExactly(file, chunk))
        return;
    header.formatTag = le16(chunk.data());
    header.channels = le16(chunk.data() + 2);
    header.sampleRate = int(le32(chunk.data() + 4));
    header.bitsPerSample = le16(chunk.data() + 14);
}

// Appends the low `size` bytes of `value`, least significant first; 0x1234 with size 2 appends
// 0x34, then 0x12.
void appendLe(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

qint64 WaveHeader::lengthMs() const {
    // Bits are rounded up to whole bytes; 44100 Hz, 2 channels and 16 bits give 44100 * 2 * 2 =
    // 176400 bytes a second, so 176400 available bytes last 1000 ms. A zero from a format that was
    // never read returns 0 instead of dividing.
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
        std::array<char, 8> chunkHeader{};
        if (!readExactly(file, chunkHeader))
            break;
        // The size is read as an unsigned 32-bit value and widened, so it is never negative.
        const qint64 size = le32(chunkHeader.data() + 4);
        const qint64 contentStart = file.pos();
        const QByteArray id(chunkHeader.data(), 4);
        if (id == "data") {
            header.dataBytes = size;
            // Clamped to the bytes after the chunk header, so a cut-off file gives the length it
            // can really play.
            header.dataAvailable = qMin(size, file.size() - contentStart);
            // A data chunk before any fmt chunk gives nothing, because the walk ends here.
            return hasFormat ? std::optional<WaveHeader>(header) : std::nullopt;
        }
        if (id == "fmt ") {
            readFormatChunk(file, size, header);
            hasFormat = true;
        }
        // Jumps to the next chunk, adding the pad byte for odd sizes; size 17 puts the next header
        // at contentStart + 18. A failed seek ends the walk with nothing.
        if (!file.seek(contentStart + size + (size & 1)))
            break;
    }
    return std::nullopt;
}

QByteArray monoPcmWave(const std::vector<qint16>& samples, int sampleRate) {
    // Two bytes a sample; with 1000 samples, dataBytes is 2000, the RIFF size is 36 + 2000 = 2036
    // (all bytes after the first 8), and the file is 2044 bytes long.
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
