/*
 * Copies a file with plain POSIX calls: copyReplacing removes the old target, opens the source
 * only if it is a regular file, creates the target exclusively, and moves the bytes through a 256
 * KiB buffer with copyContent and writeAll. How the copy and the close end decides between true,
 * false and the three exceptions. Every failure after the target was created removes the partial
 * target.
 */
#include "platform/files/FileCopy.h"

#include "platform/errors/Exceptions.h"
#include "platform/files/Descriptor.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace trelvan {
namespace {

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The source opened for reading; -1 unless it is a regular file. Opening does
// not wait on a FIFO.
int openRegularSource(const QString& source) {
    const int fd =
        ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat status = {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A write may store fewer bytes than asked, so the loop carries on from where it stopped. A write
// that stores nothing, or fails with anything but EINTR, gives false.
bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

enum class CopyFailure { None, Read, Write };

CopyFailure copyContent(int from, int to) {
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), static_cast<size_t>(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return CopyFailure::Read;
        if (got == 0)
            return CopyFailure::None;
        if (!writeAll(to, buffer.constData(), got))
            return CopyFailure::Write;
    }
}

} // namespace

bool copyReplacing(const QString& source, const QString& target) {
    removeFile(target);
    if (source.isEmpty())
        return false;
    const Descriptor from(openRegularSource(source));
    if (from.get() < 0)
        return false;
    // O_EXCL fails when anything still has the target's name after the removal, such as a folder,
    // instead of writing through it; the mode 0666 is narrowed by the umask.
    Descriptor to(::open(QFile::encodeName(target).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (to.get() < 0)
        throw EFCreateError(target);
    const CopyFailure failure = copyContent(from.get(), to.get());
    // Closed even after a failed copy, and its result counts, since a write error may only show at
    // close.
    const bool closed = to.close();
    if (failure == CopyFailure::None && closed)
        return true;
    // A partial copy would play as a cut-off song.
    removeFile(target);
    if (failure == CopyFailure::Read)
        throw EFOpenError(source);
    throw EFWriteError(target);
}

void removeFile(const QString& path) {
    std::error_code error;
    std::filesystem::remove(toPath(path), error);
}

} // namespace trelvan
