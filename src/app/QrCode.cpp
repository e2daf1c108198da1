/*
 * Encodes the text's UTF-8 bytes with libqrencode and paints each dark module as a black square on
 * a white image, shifted in by the quiet zone on every side.
 */
#include "app/QrCode.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace trelvan {

namespace {

constexpr int kQuietModules = 4;

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

QImage qrCodeImage(const QString& text, int moduleSize) {
    const QByteArray utf8 = text.toUtf8();
    // Level M: a screen photographed at an angle still reads.
    const std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M));
    // The encoder returns null when the bytes fit no version (version 0 asks for the smallest that
    // fits), and that gives the null QImage.
    if (!code)
        return {};
    // Example: a 25-module code at moduleSize 4 gives 25 + 2 × 4 = 33 modules, a 132 × 132 image.
    const int modules = code->width + 2 * kQuietModules;
    QImage image(modules * moduleSize, modules * moduleSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + kQuietModules) * moduleSize, (y + kQuietModules) * moduleSize,
                                 moduleSize, moduleSize, Qt::black);
    return image;
}

} // namespace trelvan
