#pragma once

#include <QByteArray>

namespace trelvan {

// Whether the pixel data of a bitmap file's bytes ends before the picture it
// describes is whole: uncompressed rows that stop early, or a run-length
// stream that breaks off before its end. The image reader draws such files
// with a black or garbage part instead of refusing them. A file whose header
// cannot be read is left for the reader to judge (false).
bool bitmapPixelsCutOff(const QByteArray& bytes);

} // namespace trelvan
