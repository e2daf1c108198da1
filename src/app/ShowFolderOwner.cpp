#include "app/ShowFolderOwner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace trelvan {
namespace {

const QByteArray kShowYourself = "zeigen\n";
const QByteArray kShown = "gezeigt\n";

// Opens the lock file, made when missing; -1 when the folder takes no file.
// Read access is enough for the lock, so an existing file in a folder that
// became read-only can still be locked.
int openLockFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    return fd;
}

} // namespace

ShowFolderOwner::ShowFolderOwner(const QString& folder) : folder_(folder) {}

ShowFolderOwner::~ShowFolderOwner() {
    release();
}

QString ShowFolderOwner::lockFilePath() const {
    return QDir(folder_).filePath(QStringLiteral(".trelvan-control.lock"));
}

// The same folder reached by another spelling (a link, "..") gives the same
// name; each user has their own names.
QString ShowFolderOwner::socketName() const {
    QString canonical = QFileInfo(folder_).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QFileInfo(folder_).absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("trelvan-control-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(hash.left(20)));
}

ShowFolderOwner::Claim ShowFolderOwner::claim() {
    if (lockDescriptor_ >= 0)
        return Claim::Owned;
    const int fd = openLockFile(lockFilePath());
    if (fd < 0)
        return Claim::NotLockable;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        lockDescriptor_ = fd;
        return Claim::Owned;
    }
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Claim::OwnedElsewhere : Claim::NotLockable;
}

void ShowFolderOwner::release() {
    server_.reset();
    if (lockDescriptor_ >= 0) {
        ::close(lockDescriptor_); // closing ends the lock
        lockDescriptor_ = -1;
    }
}

void ShowFolderOwner::listen(std::function<void()> bringToFront) {
    bringToFront_ = std::move(bringToFront);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that died is in the way; the lock says that
    // no living copy listens there.
    if (!server_->listen(socketName())) {
        QLocalServer::removeServer(socketName());
        server_->listen(socketName());
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &ShowFolderOwner::answer);
}

void ShowFolderOwner::answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kShowYourself && bringToFront_)
                bringToFront_();
            socket->write(kShown);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool ShowFolderOwner::askOwnerToShowItself(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShowYourself);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (!reply.endsWith('\n')) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(timeoutMs))
            return false;
        reply += socket.readAll();
    }
    return reply == kShown;
}

QString ShowFolderOwner::ownedElsewhereMessage(const QString& folder) {
    return QStringLiteral("Trelvan-Control arbeitet schon mit dem Show-Ordner %1, und sein Fenster "
                          "lässt sich nicht nach vorne holen. Dieser zweite Start wird beendet, "
                          "ohne etwas zu speichern.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace trelvan
