#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace trelvan {

// One copy of the program owns a show folder: each copy writes the show's
// settings when it quits, so two copies on one folder would undo each
// other's changes.
//
// The owner holds a lock on a hidden file in the folder. The lock is the
// kernel's (flock), so it ends with the process that holds it, also when that
// process crashed or was killed: a stale lock never keeps the folder. The
// owner also listens on a local socket named after the folder, where a
// second start asks it to bring its main window to the front.
class ShowFolderOwner : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Owned,          // this copy owns the folder
        OwnedElsewhere, // another running copy owns it
        NotLockable,    // no lock can be made there (a read-only folder): nothing is written either
    };

    explicit ShowFolderOwner(const QString& folder);
    ~ShowFolderOwner() override;

    Claim claim();
    // Gives the folder up, so that a copy started next can own it.
    void release();

    // While owned: `bringToFront` runs whenever a second start asks.
    void listen(std::function<void()> bringToFront);

    // Asks the copy that owns the folder to bring its main window to the
    // front; true when it answered within `timeoutMs`. Blocks its thread.
    bool askOwnerToShowItself(int timeoutMs = 3000) const;

    // The hidden lock file in the folder, and the socket's name.
    QString lockFilePath() const;
    QString socketName() const;

    // What a second start says when the owner could not be asked.
    static QString ownedElsewhereMessage(const QString& folder);

private:
    void answer();

    QString folder_;
    int lockDescriptor_ = -1;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> bringToFront_;
};

} // namespace trelvan
