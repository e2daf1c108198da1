#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trelvan {
namespace {

// The file a write to `path` has to replace: the target of a symbolic link,
// so that renaming over it does not turn the link into a plain file.
QString replacedFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target; // empty: dangling link
}

// The permission bits decide, not just the system's answer: root may write to
// anything, but a file the operator has made read-only must stay untouched.
bool writableByBits(const struct stat& status) {
    return (status.st_mode & S_IWUSR) != 0;
}

mode_t defaultFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

constexpr int kRandomPartLength = 6; // the "XXXXXX" of mkostemp

// The name of a temporary file of a write of `fileName`, without its random part.
QString temporaryPrefix(const QString& fileName) {
    return QLatin1Char('.') + fileName + QLatin1Char('.');
}

bool isTemporaryOf(const QString& candidate, const QString& prefix) {
    if (candidate.size() != prefix.size() + kRandomPartLength || !candidate.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < candidate.size(); ++i) {
        const char16_t c = candidate.at(i).unicode();
        const bool letterOrDigit =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!letterOrDigit)
            return false;
    }
    return true;
}

bool isPlainFile(const QByteArray& path) {
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Makes the rename itself durable.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool folderAcceptsNewFiles(const QByteArray& folder) {
    struct stat status = {};
    if (stat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    return writableByBits(status) && access(folder.constData(), W_OK | X_OK) == 0;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return false;
    const QString target = replacedFile(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

    mode_t mode = defaultFileMode();
    struct stat old = {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode) || !writableByBits(old) ||
            access(targetName.constData(), W_OK) != 0)
            return false;
        mode = old.st_mode & 07777;
    }
    if (!folderAcceptsNewFiles(folder))
        return false;

    QByteArray temporary =
        folder + '/' + QFile::encodeName(temporaryPrefix(QFileInfo(target).fileName())) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0;
    if (ok && exists && geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Keeping the owner is a courtesy; the content matters more.
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), targetName.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(folder);
    return true;
}

void removeStaleTemporaries(const QString& path) {
    if (path.isEmpty())
        return;
    const QFileInfo target(replacedFile(path));
    const QString prefix = temporaryPrefix(target.fileName());
    const QDir folder = target.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        if (isTemporaryOf(name, prefix) && isPlainFile(file))
            ::unlink(file.constData());
    }
}

} // namespace trelvan
