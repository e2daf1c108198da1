/*
 * Tells from a bitmap file's raw bytes whether its pixel data stops short. The header is read into
 * width, height, bit depth, pixel offset and compression. Uncompressed rows are then measured
 * against the bytes that are left, while run-length data is walked code by code. Headers it cannot
 * read, and compressions it does not know, give false.
 */
#include "platform/BitmapCheck.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace trelvan {
namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr qsizetype kCoreHeaderSize = 12;

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

struct BitmapHeader {
    std::int64_t pixelOffset = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: rows stored top-down
    int bitsPerPixel = 0;
    std::uint32_t compression = kRgb;
};

// Builds the value from the last byte down, so the bytes 0x34 0x12 read with size 2 give 0x1234;
// the caller keeps at + size inside the array.
std::uint32_t readLittleEndian(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::optional<BitmapHeader> readHeader(const QByteArray& bytes) {
    // A core header takes 12 bytes after the 14-byte file header, so anything shorter cannot hold
    // even that.
    if (bytes.size() < kFileHeaderSize + kCoreHeaderSize || !bytes.startsWith("BM"))
        return std::nullopt;
    BitmapHeader header;
    header.pixelOffset = readLittleEndian(bytes, 10, 4);
    const std::uint32_t infoSize = readLittleEndian(bytes, kFileHeaderSize, 4);
    const qsizetype info = kFileHeaderSize + 4;
    // A 12-byte core header stores width and height as signed 16-bit values and has no compression
    // field, so compression stays kRgb.
    if (infoSize == kCoreHeaderSize) {
        header.width = static_cast<std::int16_t>(readLittleEndian(bytes, info, 2));
        header.height = static_cast<std::int16_t>(readLittleEndian(bytes, info + 2, 2));
        header.bitsPerPixel = static_cast<int>(readLittleEndian(bytes, info + 6, 2));
        return header;
    }
    // A longer info header must be at least 40 bytes and present in full before width, height, bit
    // depth and compression are read from it.
    if (infoSize < 40 || bytes.size() < kFileHeaderSize + 40)
        return std::nullopt;
    header.width = static_cast<std::int32_t>(readLittleEndian(bytes, info, 4));
    header.height = static_cast<std::int32_t>(readLittleEndian(bytes, info + 4, 4));
    header.bitsPerPixel = static_cast<int>(readLittleEndian(bytes, info + 10, 2));
    header.compression = readLittleEndian(bytes, info + 12, 4);
    return header;
}

// Rows are padded to whole 32-bit words.
bool uncompressedRowsCutOff(const QByteArray& bytes, const BitmapHeader& header) {
    // Example: 10 pixels at 24 bits are 240 bits, rounded up to 256 bits, which is 32 bytes a row.
    const std::int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    if (header.pixelOffset > bytes.size())
        return true;
    if (rowBytes == 0)
        return false;
    // Divided, not multiplied: a forged height must not overflow.
    return std::llabs(header.height) > (bytes.size() - header.pixelOffset) / rowBytes;
}

// Walks the run-length stream: encoded runs, end of line, end of bitmap,
// delta moves and absolute runs (padded to an even byte count). The stream
// is whole when it reaches its end marker or has finished every row.
bool runLengthStreamCutOff(const QByteArray& bytes, const BitmapHeader& header) {
    const std::int64_t size = bytes.size();
    const std::int64_t rows = std::llabs(header.height);
    std::int64_t at = header.pixelOffset;
    std::int64_t rowsDone = 0;
    auto byteAt = [&](std::int64_t i) { return static_cast<std::uint8_t>(bytes[qsizetype(i)]); };
    // Running out of code pairs before an end marker or the last row means the stream was cut off.
    while (at + 2 <= size) {
        const int count = byteAt(at);
        const int code = byteAt(at + 1);
        at += 2;
        if (count > 0)
            continue;
        if (code == 0) {
            if (++rowsDone >= rows)
                return false;
        } else if (code == 1) {
            return false;
        } else if (code == 2) {
            if (at + 2 > size)
                return true;
            // A delta's second byte moves down that many rows, and they count as done.
            rowsDone += byteAt(at + 1);
            at += 2;
        } else {
            // An absolute run of `code` pixels takes code bytes in RLE8 and half as many, rounded
            // up, in RLE4; 5 RLE4 pixels take 3 bytes, padded to 4.
            const std::int64_t dataBytes = header.compression == kRle8 ? code : (code + 1) / 2;
            at += (dataBytes + 1) / 2 * 2;
            if (at > size)
                return true;
        }
    }
    return true;
}

} // namespace

bool bitmapPixelsCutOff(const QByteArray& bytes) {
    const std::optional<BitmapHeader> header = readHeader(bytes);
    // With no pixel offset past the file header, or with no width, the reader is left to judge the
    // file.
    if (!header || header->pixelOffset < kFileHeaderSize || header->width <= 0)
        return false;
    switch (header->compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields:
        return uncompressedRowsCutOff(bytes, *header);
    case kRle8:
    case kRle4:
        return runLengthStreamCutOff(bytes, *header);
    default:
        return false;
    }
}

} // namespace trelvan
