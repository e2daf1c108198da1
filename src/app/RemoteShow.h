#pragma once

#include "app/CommandDoor.h"
#include "app/WaitingDoor.h"
#include "music/MusicDesk.h"

#include <QJsonObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

class QTimer;

namespace trelvan {

class RemoteServer;
struct Options;

// The remote page's name of each command of the show it offers; None for
// any other name.
ShowCommand remoteCommandFor(const QString& name);

// What the remote page shows of the show.
struct RemoteShowView {
    QString testName;
    int nextMovement = 0; // 0 before the test has been begun
    QString movementText;
    DeskView desk;
};

QJsonObject remoteStateJson(const RemoteShowView& view);

// The text of movement `k` in the test document's plain text, without its
// number; empty when the document has none.
QString movementTextOf(const QString& documentText, int k);

// The show's remote page: its server, fed by the show's read-only view and
// giving commands through the one door. Off until switched on by the options.
//
// A command is given after the server has answered its request, never
// inside it, through a WaitingDoor: a step waits while a step runs, as the
// test caller's keys do; the desk's commands act at once. The page hears
// "angenommen" for any command it names; the door decides as for a key.
class RemoteShow {
public:
    using ViewOf = std::function<RemoteShowView()>;

    // On the waiting door shared with the other remote controls, so that
    // their waiting steps follow in the order given.
    RemoteShow(WaitingDoor& door, ViewOf view);
    ~RemoteShow();

    // Starts, moves or stops the server as the options say; what went wrong,
    // in German, or an empty text.
    QString apply(const Options& options);
    bool isRunning() const;
    RemoteServer& server() { return *server_; }

    // The page's address with the PIN, for the QR code: `host` is where a
    // phone finds this PC.
    static QString pageUrl(const QString& host, quint16 port, const QString& pin);
    // This PC's address in the local network, or 127.0.0.1 without one.
    static QString localNetworkHost();

private:
    WaitingDoor& door_;
    std::unique_ptr<RemoteServer> server_;
    QString runningWith_; // the setup the server runs with, to restart it only on a change
};

} // namespace trelvan
