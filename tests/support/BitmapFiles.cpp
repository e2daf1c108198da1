/*
 * Builds whole bitmap files in memory for the picture tests. uncompressedBitmap lets Qt encode a
 * filled QImage. runLengthBitmap assembles the file and info headers field by field through
 * appendLittleEndian, adds a two-entry palette and appends a fixed run-length pixel stream chosen
 * by bits per pixel.
 */
#include "BitmapFiles.h"

#include <QBuffer>
#include <QImage>

namespace trelvan::test {
namespace {

// Appends the lowest size bytes of value, least significant first; for example, 62 with size 4
// gives the bytes 62, 0, 0, 0.
void appendLittleEndian(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

QByteArray runLengthStream(int bitsPerPixel) {
    // Row 0: four pixels of colour 1. Row 1: alternating colours, written
    // as an absolute run. Then the end of the bitmap.
    if (bitsPerPixel == 8)
        return QByteArray::fromHex("0401"
                                   "0000"
                                   "000400010001"
                                   "0001");
    // Any bitsPerPixel other than 8 gets the 4-bit stream.
    return QByteArray::fromHex("0411"
                               "0000"
                               "00040101"
                               "0001");
}

} // namespace

QByteArray uncompressedBitmap() {
    // Every pixel is green; Qt chooses the BMP header and the row layout when saving.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray runLengthBitmap(int bitsPerPixel) {
    constexpr int kFileHeader = 14;
    constexpr int kInfoHeader = 40;
    constexpr int kColours = 2;
    const QByteArray stream = runLengthStream(bitsPerPixel);
    // Pixels start after both headers and the palette: 14 + 40 + 4 × 2 = 62.
    const int pixelOffset = kFileHeader + kInfoHeader + 4 * kColours;

    QByteArray bytes("BM");
    appendLittleEndian(bytes, pixelOffset + stream.size(), 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, pixelOffset, 4);
    appendLittleEndian(bytes, kInfoHeader, 4);
    appendLittleEndian(bytes, 4, 4); // width
    appendLittleEndian(bytes, 2, 4); // height, bottom-up
    appendLittleEndian(bytes, 1, 2); // planes
    appendLittleEndian(bytes, bitsPerPixel, 2);
    // In the BMP format, 1 and 2 are the codes for 8-bit and 4-bit run-length compression.
    appendLittleEndian(bytes, bitsPerPixel == 8 ? 1 : 2, 4); // run-length compression
    // The image size field holds the stream's byte count, since compressed rows have no fixed
    // length to compute it from.
    appendLittleEndian(bytes, stream.size(), 4);
    appendLittleEndian(bytes, 2835, 4); // 72 dpi
    appendLittleEndian(bytes, 2835, 4);
    appendLittleEndian(bytes, kColours, 4);
    appendLittleEndian(bytes, 0, 4);
    // The palette's entries are stored blue, green, red, 0.
    appendLittleEndian(bytes, 0x000000FF, 4); // colour 0: blue
    appendLittleEndian(bytes, 0x00FF0000, 4); // colour 1: red
    return bytes + stream;
}

} // namespace trelvan::test
