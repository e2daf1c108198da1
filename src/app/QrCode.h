#pragma once

#include <QImage>
#include <QString>

namespace trelvan {

// `text` as a QR code for a phone's camera: black modules on white, each
// `moduleSize` pixels, with the quiet zone of four modules the readers need.
// A null image when the text does not fit into a QR code.
QImage qrCodeImage(const QString& text, int moduleSize);

} // namespace trelvan
