#pragma once

#include <QByteArray>

namespace trelvan::test {

// Small bitmap files for the picture tests, whole; a test cuts them where it
// needs them broken.

// A 4 × 2 picture in 24-bit colour, uncompressed.
QByteArray uncompressedBitmap();

// A 4 × 2 picture with a two-colour palette, its rows run-length encoded
// with 8 or 4 bits a pixel: an encoded run, an end of line, an absolute run
// and the end marker.
QByteArray runLengthBitmap(int bitsPerPixel);

} // namespace trelvan::test
