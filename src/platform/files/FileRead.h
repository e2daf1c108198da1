#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace trelvan {

// Why a file could not be read whole.
enum class ReadProblem {
    None,
    Unreadable, // missing, no permission, a folder, or not a regular file (FIFO, device)
    TooLarge,   // larger than the limit the caller set
};

struct FileContent {
    QByteArray bytes;
    ReadProblem problem = ReadProblem::None;
};

// Reads a whole regular file; a symbolic link is followed. Anything else (a
// FIFO, a device such as /dev/zero, a socket, a folder) is refused without
// waiting on it or reading from it, and so is a file of more than `maxBytes`:
// a file that would hang the program or fill its memory is never read.
FileContent readRegularFile(const QString& path, qint64 maxBytes);

// The same, throwing EFOpenError or EFileTooLarge with the path.
QByteArray readRegularFileOrThrow(const QString& path, qint64 maxBytes);

// Throws the exception that tells the operator about `problem`; nothing for None.
void throwReadProblem(ReadProblem problem, const QString& path, qint64 maxBytes);

} // namespace trelvan
