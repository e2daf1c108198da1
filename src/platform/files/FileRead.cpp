/*
 * Reads a whole file into memory only when it is a regular file within a byte limit.
 * readRegularFile opens it without blocking and checks its type and reported size with fstat.
 * readAll then reads it in 64 KiB steps up to one byte past the limit. The result carries a
 * ReadProblem instead of throwing; throwReadProblem turns that into an exception, and
 * readRegularFileOrThrow chains the two.
 */
#include "platform/files/FileRead.h"

#include "platform/errors/Exceptions.h"
#include "platform/files/Descriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trelvan {
namespace {

// Opening never blocks: without O_NONBLOCK, opening a FIFO waits for a writer.
int openWithoutWaiting(const QString& path) {
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Reads to the end, at most `maxBytes` + 1 bytes, so that a file that grows
// while it is read is still caught by the limit.
ReadProblem readAll(int fd, qint64 maxBytes, qint64 expectedSize, QByteArray& bytes) {
    constexpr qint64 kChunk = 64 * 1024;
    bytes.reserve(static_cast<qsizetype>(std::min(expectedSize, maxBytes) + 1));
    for (;;) {
        // With maxBytes 10, holding 11 bytes leaves room 0 and the file is too large. Holding
        // exactly 10 leaves room 1, so the final read of 0 bytes still gives None.
        const qint64 room = maxBytes + 1 - bytes.size();
        if (room <= 0)
            return ReadProblem::TooLarge;
        const qsizetype old = bytes.size();
        const qint64 want = std::min(kChunk, room);
        bytes.resize(old + static_cast<qsizetype>(want));
        const ssize_t got = ::read(fd, bytes.data() + old, static_cast<size_t>(want));
        if (got < 0) {
            // Shrunk back so a failed or interrupted read leaves no unfilled bytes at the end.
            bytes.resize(old);
            if (errno == EINTR)
                continue;
            return ReadProblem::Unreadable;
        }
        bytes.resize(old + got);
        if (got == 0)
            return ReadProblem::None;
    }
}

} // namespace

FileContent readRegularFile(const QString& path, qint64 maxBytes) {
    FileContent content;
    const Descriptor file(openWithoutWaiting(path));
    struct stat status = {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        content.problem = ReadProblem::Unreadable;
        return content;
    }
    // A file whose size on disk already exceeds the limit is refused before any read.
    if (status.st_size > maxBytes) {
        content.problem = ReadProblem::TooLarge;
        return content;
    }
    content.problem = readAll(file.get(), maxBytes, status.st_size, content.bytes);
    // No partial content is returned with a problem.
    if (content.problem != ReadProblem::None)
        content.bytes.clear();
    return content;
}

void throwReadProblem(ReadProblem problem, const QString& path, qint64 maxBytes) {
    switch (problem) {
    case ReadProblem::None:
        return;
    case ReadProblem::Unreadable:
        throw EFOpenError(path);
    case ReadProblem::TooLarge:
        throw EFileTooLarge(path, maxBytes);
    }
}

QByteArray readRegularFileOrThrow(const QString& path, qint64 maxBytes) {
    FileContent content = readRegularFile(path, maxBytes);
    throwReadProblem(content.problem, path, maxBytes);
    return std::move(content.bytes);
}

} // namespace trelvan
