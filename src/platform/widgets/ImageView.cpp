/*
 * Shows a picture stretched over the whole widget on a translucent background, drawn on top of an
 * optional drawing callback. setPicture keeps the original and prepares an ARGB32 copy in which
 * one key colour becomes fully transparent. paintEvent runs the callback first and then draws the
 * prepared copy over it. loadBitmap reads BMP files and refuses truncated pixel data.
 * lowerLeftColour returns a picture's bottom-left pixel.
 */
#include "platform/widgets/ImageView.h"

#include "platform/BitmapCheck.h"
#include "platform/errors/Exceptions.h"

#include <QFile>
#include <QPainter>

namespace trelvan {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void ImageView::setPicture(const QImage& picture, std::optional<QRgb> transparentColour) {
    picture_ = picture;
    transparent_ = transparentColour;
    // The picture is converted so that each scan line can be read as QRgb values.
    prepared_ = picture.convertToFormat(QImage::Format_ARGB32);
    if (transparent_) {
        // Alpha is masked off on both sides, so every pixel with the key's RGB value is cleared
        // whatever its alpha. For example, key 0xFF00FF00 clears every pure green pixel to
        // transparent black.
        const QRgb key = *transparent_ & 0x00FFFFFF;
        for (int y = 0; y < prepared_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(prepared_.scanLine(y));
            for (int x = 0; x < prepared_.width(); ++x) {
                if ((line[x] & 0x00FFFFFF) == key)
                    line[x] = 0;
            }
        }
    }
    update();
}

void ImageView::setDrawing(std::function<void(QPainter&, const QRectF&)> drawing) {
    drawing_ = std::move(drawing);
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (drawing_)
        drawing_(painter, QRectF(rect()));
    if (!prepared_.isNull())
        painter.drawImage(rect(), prepared_);
}

QImage loadBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(path);
    const QByteArray bytes = file.readAll();
    // A picture that cannot be read whole would show a black or garbage part
    // over the arena plan; it is refused like any other bad picture.
    if (bitmapPixelsCutOff(bytes))
        throw EInvalidGraphic();
    QImage picture = QImage::fromData(bytes, "BMP");
    if (picture.isNull())
        throw EInvalidGraphic();
    return picture;
}

QRgb lowerLeftColour(const QImage& picture) {
    if (picture.isNull())
        return qRgb(255, 255, 255);
    // In Qt's top-down coordinates, row height minus one is the bottom row, so this is the
    // lower-left pixel.
    return picture.pixel(0, picture.height() - 1);
}

} // namespace trelvan
