/*
 * Builds each exception's German message from its arguments and passes it to Exception, which
 * keeps the QString for message() and gives std::runtime_error a std::string copy for what().
 */
#include "platform/errors/Exceptions.h"

namespace trelvan {

Exception::Exception(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

EFOpenError::EFOpenError(const QString& path)
    : Exception(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path)) {}

EFCreateError::EFCreateError(const QString& path)
    : Exception(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path)) {}

EFileTooLarge::EFileTooLarge(const QString& path, qint64 maxBytes)
    : Exception(QStringLiteral("Datei %1 ist zu groß (mehr als %2 MB) und wird nicht gelesen")
                    .arg(path)
                    .arg(maxBytes / (1024 * 1024))) {}

EFWriteError::EFWriteError(const QString& path)
    : Exception(QStringLiteral("In %1 kann nicht geschrieben werden").arg(path)) {}

EIniWriteError::EIniWriteError(const QString& path)
    : Exception(QStringLiteral("In %1 kann nicht geschrieben werden").arg(path)) {}

EInvalidGraphic::EInvalidGraphic() : Exception(QStringLiteral("Bitmap ist ungültig")) {}

EMediaDeviceError::EMediaDeviceError(const QString& text) : Exception(text) {}

} // namespace trelvan
