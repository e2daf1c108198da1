#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace trelvan {

// A picture stretched to the control's rectangle. Pixels of the transparent
// colour, when one is set, let whatever lies below the control show through.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture, std::optional<QRgb> transparentColour);
    // Draws with `drawing` at the control's size instead of stretching a
    // picture, for what is drawn as lines and letters.
    void setDrawing(std::function<void(QPainter&, const QRectF&)> drawing);
    const QImage& picture() const { return picture_; }
    std::optional<QRgb> transparentColour() const { return transparent_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage prepared_; // the picture with the transparent colour's alpha cleared
    std::optional<QRgb> transparent_;
    std::function<void(QPainter&, const QRectF&)> drawing_;
};

// Reads a picture file as a Windows bitmap whatever its extension says.
// Throws EFOpenError for a file that cannot be opened and EInvalidGraphic for
// one that is not a readable bitmap.
QImage loadBitmap(const QString& path);

// The colour of a picture's lower-left pixel, the one drawn transparently.
QRgb lowerLeftColour(const QImage& picture);

} // namespace trelvan
