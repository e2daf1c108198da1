/*
 * Serves the show to the remote page. A fixed table maps the page's button names to show commands,
 * and remoteStateJson turns the show's view into the JSON the page reads. RemoteShow owns the
 * server and gives it two callbacks: one builds the state, the other turns a name into a command
 * for the shared door. Every command given at the door, from any source, pushes fresh state.
 * apply() restarts the server only when port, network or PIN change, and pageUrl/localNetworkHost
 * build the address the QR code shows.
 */
#include "app/RemoteShow.h"

#include "remote/RemoteServer.h"
#include "settings/Options.h"
#include "testcaller/MovementSearch.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QNetworkInterface>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <array>
#include <utility>

namespace trelvan {

namespace {

// One page button: the name the page sends and the step or desk command it stands for.
struct NamedCommand {
    const char* name;
    ShowCommand command;
};

// The page's buttons: the test caller's keys, stop all, each cue's Play,
// the cue's Stop and the lists' Play and Stop buttons.
constexpr std::array kRemoteCommands{
    NamedCommand{"beginnen", {StepCommand::Begin, LiveCommand::None}},
    NamedCommand{"weiter", {StepCommand::Next, LiveCommand::None}},
    NamedCommand{"wiederholen", {StepCommand::Repeat, LiveCommand::None}},
    NamedCommand{"allesstoppen", {StepCommand::None, LiveCommand::StopAll}},
    NamedCommand{"einzeltitel1", {StepCommand::None, LiveCommand::PlayCue1}},
    NamedCommand{"einzeltitel2", {StepCommand::None, LiveCommand::PlayCue2}},
    NamedCommand{"einzeltitel3", {StepCommand::None, LiveCommand::PlayCue3}},
    NamedCommand{"einzeltitel4", {StepCommand::None, LiveCommand::PlayCue4}},
    NamedCommand{"einzeltitelstopp", {StepCommand::None, LiveCommand::StopCue}},
    NamedCommand{"hintergrund", {StepCommand::None, LiveCommand::StartBackgroundList}},
    NamedCommand{"pause", {StepCommand::None, LiveCommand::StartBreakList}},
    NamedCommand{"listestopp", {StepCommand::None, LiveCommand::StopList}},
};

} // namespace

// Names are matched exactly, with case, by a linear search; an unknown name gets the default
// ShowCommand, which the header calls None.
ShowCommand remoteCommandFor(const QString& name) {
    for (const NamedCommand& entry : kRemoteCommands)
        if (name == QLatin1String(entry.name))
            return entry.command;
    return {};
}

QJsonObject remoteStateJson(const RemoteShowView& view) {
    QJsonArray cues;
    for (const CueView& cue : view.desk.cues)
        cues.append(QJsonObject{{QStringLiteral("titel"), cue.title},
                                {QStringLiteral("spielt"), cue.playing},
                                {QStringLiteral("rest"), static_cast<double>(cue.remainingMs)}});
    // Empty when no list plays; "Pause" for the break list, otherwise "Hintergrund".
    const QString which = !view.desk.listPlaying     ? QString()
                          : view.desk.breakListPlays ? QStringLiteral("Pause")
                                                     : QStringLiteral("Hintergrund");
    return {{QStringLiteral("aufgabe"), view.testName},
            {QStringLiteral("naechsteLektion"), view.nextMovement},
            {QStringLiteral("lektionstext"), view.movementText},
            {QStringLiteral("einzeltitel"), cues},
            {QStringLiteral("liste"), QJsonObject{{QStringLiteral("spielt"), view.desk.listPlaying},
                                                  {QStringLiteral("welche"), which}}}};
}

QString movementTextOf(const QString& documentText, int k) {
    // block.start is where movement k's marker begins; skipping the marker's length drops the
    // number. simplified() trims the text and turns each run of whitespace into one space.
    const MovementBlock block = findMovementBlock(documentText, k, k + 1);
    if (!block.found())
        return {};
    const qsizetype afterMarker = block.start + movementMarker(k).size();
    return documentText.mid(afterMarker, block.end - afterMarker).simplified();
}

RemoteShow::RemoteShow(WaitingDoor& door, ViewOf view) : door_(door) {
    // The server lives inside this object, so capturing this stays valid as long as the server can
    // call back. The command callback answers false for unknown names, so only named commands
    // reach the door.
    server_ =
        std::make_unique<RemoteServer>([view = std::move(view)] { return remoteStateJson(view()); },
                                       [this](const QString& name) {
                                           const ShowCommand command = remoteCommandFor(name);
                                           if (command.isNone())
                                               return false;
                                           door_.give(command);
                                           return true;
                                       });
    // The page shows what any command changed, from whichever source.
    QObject::connect(&door_, &WaitingDoor::given, server_.get(), &RemoteServer::pushState);
}

RemoteShow::~RemoteShow() = default;

bool RemoteShow::isRunning() const {
    return server_->isRunning();
}

QString RemoteShow::apply(const Options& options) {
    // Forgetting the setup makes the next switch-on start the server again.
    if (!options.remote) {
        server_->stop();
        runningWith_.clear();
        return {};
    }
    // Any change of port, network switch or PIN gives a different text and so a restart.
    const QString setup = QStringLiteral("%1/%2/%3")
                              .arg(options.remotePort)
                              .arg(options.remoteInNetwork)
                              .arg(options.remotePin);
    if (server_->isRunning() && setup == runningWith_)
        return {};
    // Cleared before starting, so a failed start never matches and the next apply tries again.
    runningWith_.clear();
    const QString problem = server_->start(
        {static_cast<quint16>(options.remotePort), options.remoteInNetwork, options.remotePin});
    if (problem.isEmpty())
        runningWith_ = setup;
    return problem;
}

QString RemoteShow::pageUrl(const QString& host, quint16 port, const QString& pin) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("pin"), pin);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString RemoteShow::localNetworkHost() {
    // The first private IPv4 address: the one a phone in the arena's Wi-Fi reaches.
    const auto isPrivate = [](const QHostAddress& address) {
        // The three private IPv4 ranges; loopback lies in none of them, so it is skipped.
        for (const char* subnet : {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16"})
            if (address.isInSubnet(QHostAddress::parseSubnet(QLatin1String(subnet))))
                return true;
        return false;
    };
    // The first match in the order QNetworkInterface lists the addresses wins.
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && isPrivate(address))
            return address.toString();
    return QStringLiteral("127.0.0.1");
}

} // namespace trelvan
