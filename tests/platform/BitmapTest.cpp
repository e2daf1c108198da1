#include "BitmapFiles.h"
#include "TempProgramFolder.h"
#include "platform/BitmapCheck.h"
#include "platform/errors/Exceptions.h"
#include "platform/widgets/ImageView.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace trelvan;
using namespace trelvan::test;

namespace {

struct BitmapCase {
    const char* name;
    QByteArray whole;
};

std::vector<BitmapCase> bitmapCases() {
    return {{"uncompressed", uncompressedBitmap()},
            {"run-length, 8 bits", runLengthBitmap(8)},
            {"run-length, 4 bits", runLengthBitmap(4)}};
}

// The whole file loads with the pixels it describes; cut anywhere in its
// pixel data, down to its header, it is refused.
TEST(Bitmap, WholePicturesLoadAndCutOnesAreRefused) {
    TempProgramFolder folder;
    for (const BitmapCase& c : bitmapCases()) {
        folder.write("whole.bmp", c.whole);
        const QImage picture = loadBitmap(folder.file("whole.bmp"));
        ASSERT_EQ(picture.size(), QSize(4, 2)) << c.name;
        EXPECT_FALSE(bitmapPixelsCutOff(c.whole)) << c.name;

        const int pixelOffset = static_cast<uchar>(c.whole[10]);
        for (int length = pixelOffset; length < c.whole.size(); ++length) {
            folder.write("cut.bmp", c.whole.left(length));
            EXPECT_THROW(loadBitmap(folder.file("cut.bmp")), EInvalidGraphic)
                << c.name << ", cut to " << length << " bytes";
        }
    }
}

TEST(Bitmap, RunLengthPicturesKeepTheirPixels) {
    for (int bits : {8, 4}) {
        const QImage picture = QImage::fromData(runLengthBitmap(bits), "BMP");
        ASSERT_FALSE(picture.isNull()) << bits;
        // Row 1 of the file is the picture's top row (stored bottom-up).
        EXPECT_EQ(picture.pixel(0, 1), qRgb(255, 0, 0)) << bits;
        EXPECT_EQ(picture.pixel(3, 1), qRgb(255, 0, 0)) << bits;
        EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 255)) << bits;
        EXPECT_EQ(picture.pixel(1, 0), qRgb(255, 0, 0)) << bits;
    }
}

// A header that cannot be read or a forged size is left to the reader, and a
// forged height never overflows the check.
TEST(Bitmap, UnreadableHeadersAreLeftToTheReader) {
    EXPECT_FALSE(bitmapPixelsCutOff(QByteArray()));
    EXPECT_FALSE(bitmapPixelsCutOff("das ist kein Bild"));
    QByteArray forged = uncompressedBitmap();
    forged[22] = '\xFF'; // height 0x7FFF..., far more rows than the file holds
    forged[23] = '\xFF';
    forged[24] = '\xFF';
    forged[25] = '\x7F';
    EXPECT_TRUE(bitmapPixelsCutOff(forged));
}

} // namespace
