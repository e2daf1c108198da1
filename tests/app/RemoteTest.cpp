// The remote page's server on a real port of this machine, asked as a phone
// (or a foreign page) would ask it: who gets in, by which method, what a
// command reaches and what the live state says afterwards.
#include "app/CommandDoor.h"
#include "app/RemoteControls.h"
#include "app/RemoteShow.h"
#include "app/WaitingDoor.h"
#include "music/MusicDesk.h"
#include "remote/ConnectionGuard.h"
#include "remote/OscPacket.h"
#include "remote/RemoteServer.h"
#include "settings/Options.h"

#include "RecordingShow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QWebSocket>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace trelvan {
namespace {

const QString kPin = QStringLiteral("k7m2p9x4q3rt");

struct Answer {
    int status = 0;
    QByteArray body;
};

// One request, its answer waited for (bounded).
Answer ask(QNetworkAccessManager& net, const QByteArray& method, const QString& url,
           const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = net.sendCustomRequest(request, method, QByteArray());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    EXPECT_TRUE(finished.wait(10000)) << method.constData() << " " << qPrintable(url);
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->readAll()};
    reply->deleteLater();
    return answer;
}

std::unique_ptr<QNetworkAccessManager> directNet() {
    auto net = std::make_unique<QNetworkAccessManager>();
    net->setProxy(QNetworkProxy::NoProxy);
    return net;
}

// A server whose state counts the commands it took, by name.
class RemoteServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        taken.clear();
        server.reset();
        const auto state = [this] {
            return QJsonObject{{QStringLiteral("befehle"), taken.join(',')}};
        };
        server = std::make_unique<RemoteServer>(state, [this](const QString& name) {
            if (name != QLatin1String("weiter"))
                return false;
            taken.append(name);
            return true;
        });
        ASSERT_EQ(server->start({0, false, kPin}), QString());
        base = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
    }

    QString base;
    QStringList taken;
    std::unique_ptr<RemoteServer> server;
    std::unique_ptr<QNetworkAccessManager> net = directNet();
};

// Who gets in and how: the PIN first (401 without, 403 wrong), then the
// origin, then the method. Only an accepted POST reaches the command.
TEST_F(RemoteServerTest, OnlyARightPinFromThePageItselfCommandsAndOnlyByPost) {
    struct Case {
        const char* what;
        QByteArray method;
        QString path;
        QList<QPair<QByteArray, QByteArray>> headers;
        int status;
        bool commands;
    };
    const QByteArray own = "OWN"; // the server's own origin, whose port each case's server has
    const QByteArray pin = kPin.toUtf8();
    const QString withPin = QStringLiteral("?pin=") + kPin;
    const std::vector<Case> cases = {
        {"no PIN", "POST", "/befehl/weiter", {}, 401, false},
        {"empty PIN", "POST", "/befehl/weiter", {{"X-PIN", ""}}, 401, false},
        {"wrong PIN", "POST", "/befehl/weiter", {{"X-PIN", "k7m2p9x4q3rT"}}, 403, false},
        {"PIN too long", "POST", "/befehl/weiter", {{"X-PIN", pin + "x"}}, 403, false},
        {"PIN in the header", "POST", "/befehl/weiter", {{"X-PIN", pin}}, 200, true},
        {"PIN in the query", "POST", "/befehl/weiter" + withPin, {}, 200, true},
        {"the page's own origin",
         "POST",
         "/befehl/weiter",
         {{"X-PIN", pin}, {"Origin", own}},
         200,
         true},
        {"a foreign page",
         "POST",
         "/befehl/weiter",
         {{"X-PIN", pin}, {"Origin", "http://evil.example"}},
         403,
         false},
        {"a foreign port",
         "POST",
         "/befehl/weiter",
         {{"X-PIN", pin}, {"Origin", "http://127.0.0.1:1"}},
         403,
         false},
        {"a command by GET", "GET", "/befehl/weiter" + withPin, {}, 405, false},
        {"the state by POST", "POST", "/zustand" + withPin, {}, 405, false},
        {"the page by POST", "POST", "/" + withPin, {}, 405, false},
        {"the page without PIN", "GET", "/", {}, 401, false},
        {"the state without PIN", "GET", "/zustand", {}, 401, false},
        {"the page", "GET", "/" + withPin, {}, 200, false},
        {"the state", "GET", "/zustand" + withPin, {}, 200, false},
        {"no such command", "POST", "/befehl/format" + withPin, {}, 200, false},
        // Nothing but the embedded page is served, whatever the path.
        {"a file of the show", "GET", "/trelvan-control.INI" + withPin, {}, 404, false},
        {"a path out", "GET", "/../../etc/passwd" + withPin, {}, 404, false},
        {"a resource path", "GET", "/remote/fernbedienung.html" + withPin, {}, 404, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server for each, so that no case is slowed by the one before.
        SetUp();
        auto headers = c.headers;
        for (auto& header : headers)
            if (header.second == own)
                header.second = base.toUtf8();
        const Answer answer = ask(*net, c.method, base + c.path, headers);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(taken.size(), c.commands ? 1 : 0);
    }
}

TEST_F(RemoteServerTest, ThePageAndTheStateAreWhatTheyClaim) {
    const Answer page = ask(*net, "GET", base + "/?pin=" + kPin);
    EXPECT_TRUE(page.body.contains("<html lang=\"de\">"));
    for (const char* button : {"Beginnen", "Weiter", "Wiederholen", "Alles stoppen"})
        EXPECT_TRUE(page.body.contains(button)) << button;

    ask(*net, "POST", base + "/befehl/weiter", {{"X-PIN", kPin.toUtf8()}});
    const Answer state = ask(*net, "GET", base + "/zustand?pin=" + kPin);
    EXPECT_EQ(QJsonDocument::fromJson(state.body).object().value("befehle").toString(), "weiter");
}

// Each wrong PIN from an address doubles the wait for its next connection;
// the program goes on meanwhile (its timers run) and a right PIN forgives.
TEST_F(RemoteServerTest, WrongPinsSlowTheSenderDownWithoutStoppingTheProgram) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ask(*net, "GET", base + "/zustand?pin=falsch").status, 403);
    EXPECT_EQ(server->brake().delayMs(QHostAddress::LocalHost), 1000);

    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(20);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ask(*net, "GET", base + "/zustand?pin=" + kPin).status, 200);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_GE(ticks, 10) << "the wait must not block the program";
    EXPECT_EQ(server->brake().delayMs(QHostAddress::LocalHost), 0);

    WrongPinBrake brake;
    for (int i = 0; i < 40; ++i)
        brake.wrongPin(QHostAddress::LocalHost);
    EXPECT_EQ(brake.delayMs(QHostAddress::LocalHost), WrongPinBrake::kMaxDelayMs);
    EXPECT_EQ(brake.delayMs(QHostAddress(QStringLiteral("192.168.1.20"))), 0);
}

struct LiveClient {
    QWebSocket socket;
    QStringList messages;
    QSignalSpy closed{&socket, &QWebSocket::disconnected};

    LiveClient() {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { messages.append(text); });
    }
    void open(quint16 port, const QString& query, const QString& origin) {
        QNetworkRequest request{QUrl(QStringLiteral("ws://127.0.0.1:%1/%2").arg(port).arg(query))};
        if (!origin.isEmpty())
            request.setRawHeader("Origin", origin.toUtf8());
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.open(request);
    }
};

// The live state: a page with the PIN hears the state at once and again
// after a command; without it, with a wrong one or from a foreign page the
// socket is closed unheard.
TEST_F(RemoteServerTest, TheLiveStateGoesOnlyToThePageWithThePinAndFollowsCommands) {
    const QString own = base;
    LiveClient page;
    page.open(server->liveStatePort(), "?pin=" + kPin, own);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.messages.size() == 1; }, 5000));
    EXPECT_EQ(QJsonDocument::fromJson(page.messages.last().toUtf8()).object().value("befehle"), "");

    ask(*net, "POST", base + "/befehl/weiter", {{"X-PIN", kPin.toUtf8()}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.messages.size() >= 2; }, 2000));
    EXPECT_EQ(QJsonDocument::fromJson(page.messages.last().toUtf8()).object().value("befehle"),
              "weiter");

    struct Case {
        const char* what;
        QString query;
        QString origin;
        int closeCode;
    };
    const std::vector<Case> cases = {
        {"no PIN", "", own, QWebSocketProtocol::CloseCodePolicyViolated},
        {"a foreign page", "?pin=" + kPin, "http://evil.example",
         QWebSocketProtocol::CloseCodePolicyViolated},
        {"wrong PIN", "?pin=falsch", own, QWebSocketProtocol::CloseCodePolicyViolated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiveClient stranger;
        stranger.open(server->liveStatePort(), c.query, c.origin);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.closed.size() == 1; }, 5000));
        EXPECT_TRUE(stranger.messages.isEmpty());
        EXPECT_EQ(stranger.socket.closeCode(), c.closeCode);
    }
    EXPECT_EQ(server->liveClients(), 1);
}

// A port that is taken: a German word for the operator, and no server.
TEST(RemoteServerPort, ATakenPortIsToldAndNothingRuns) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    RemoteServer server({}, {});
    const QString problem = server.start({taken.serverPort(), false, kPin});
    EXPECT_TRUE(problem.contains(QString::number(taken.serverPort()))) << qPrintable(problem);
    EXPECT_TRUE(problem.contains(QStringLiteral("belegt")));
    EXPECT_FALSE(server.isRunning());
}

// Abuse from this machine: more connections than the guard takes, a header
// far too large, a client that sends half a request and then nothing. The
// server answers the page's next request all the same.
TEST_F(RemoteServerTest, AbuseLeavesTheServerAnswering) {
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    for (int i = 0; i < ConnectionGuard::kMaxConnections + 20; ++i) {
        crowd.push_back(std::make_unique<QTcpSocket>());
        crowd.back()->connectToHost(QHostAddress::LocalHost, server->port());
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server->pageGuard()->refusedConnections() >= 20; }, 5000));
    EXPECT_LE(server->pageGuard()->openConnections(), ConnectionGuard::kMaxPerAddress);
    crowd.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->pageGuard()->openConnections() == 0; }, 5000));

    QTcpSocket huge;
    huge.connectToHost(QHostAddress::LocalHost, server->port());
    ASSERT_TRUE(huge.waitForConnected(5000));
    huge.write("GET /zustand HTTP/1.1\r\nHost: x\r\nX-Big: ");
    huge.write(QByteArray(ConnectionGuard::kMaxBytes + 1024, 'a'));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return huge.state() == QAbstractSocket::UnconnectedState; }, 5000));

    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, server->port());
    ASSERT_TRUE(slow.waitForConnected(5000));
    slow.write("GET /zustand HTTP/1.1\r\nHo");
    EXPECT_EQ(ask(*net, "GET", base + "/zustand?pin=" + kPin).status, 200);
}

using test::RecordingShow;

// The same commands, some from the keys and some from the remote page in
// any interleaving, reach the door as the keys alone give them.
TEST(RemoteAndKeys, TheRemotePageGivesWhatTheKeysGive) {
    struct Step {
        const char* remote;
        int key;
    };
    const std::vector<Step> steps = {
        {"beginnen", Qt::Key_Return},     {"weiter", Qt::Key_Space},
        {"einzeltitel1", Qt::Key_F5},     {"weiter", Qt::Key_Space},
        {"wiederholen", Qt::Key_F2},      {"einzeltitel4", Qt::Key_F8},
        {"einzeltitel2", Qt::Key_F6},     {"einzeltitel3", Qt::Key_F7},
        {"einzeltitelstopp", Qt::Key_F9}, {"allesstoppen", Qt::Key_Escape},
    };
    RecordingShow byKeys;
    for (const Step& step : steps)
        byKeys.door.give(showCommandForKey(step.key, {}));

    for (int pattern : {0b0101010101, 0b1111111111, 0b0011100110}) {
        SCOPED_TRACE(pattern);
        RecordingShow mixed;
        WaitingDoor door(mixed.door, {});
        RemoteShow remote(door, [] { return RemoteShowView{}; });
        Options options;
        options.remote = true;
        options.remotePort = 0; // any free port
        options.remotePin = kPin;
        ASSERT_EQ(remote.apply(options), QString());
        const auto net = directNet();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (pattern & (1 << i))
                ask(*net, "POST",
                    QStringLiteral("http://127.0.0.1:%1/befehl/%2")
                        .arg(remote.server().port())
                        .arg(QLatin1String(steps[i].remote)),
                    {{"X-PIN", kPin.toUtf8()}});
            else
                mixed.door.give(showCommandForKey(steps[i].key, {}));
            // The page's command is given just after its answer, as a key
            // would be given before the next key is pressed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return mixed.given.size() == i + 1; }, 5000));
        }
        EXPECT_EQ(mixed.given, byKeys.given);
    }

    // The lists' buttons have no key of their own: the page gives the buttons' commands.
    EXPECT_EQ(remoteCommandFor("hintergrund").live, LiveCommand::StartBackgroundList);
    EXPECT_EQ(remoteCommandFor("pause").live, LiveCommand::StartBreakList);
    EXPECT_EQ(remoteCommandFor("listestopp").live, LiveCommand::StopList);
    EXPECT_TRUE(remoteCommandFor("Weiter").isNone());
}

// A step given from the page while one runs (its announcement plays, the
// event loop turning) waits for its end, as a key does, instead of starting
// inside it; the desk's commands act at once.
TEST(RemoteAndKeys, AStepFromThePageWaitsForTheStepThatRuns) {
    RecordingShow show;
    bool stepRuns = false;
    QStringList order;
    std::size_t answeredDuringTheFirst = 0;
    std::size_t repliesDuringTheFirst = 0;
    std::vector<QNetworkReply*> replies; // children of the manager
    QObject::connect(&show.next, &QPushButton::clicked, [&] {
        order.append(QStringLiteral("start"));
        stepRuns = true;
        QEventLoop announcement; // the event loop turns while it plays
        QTimer::singleShot(1000, &announcement, &QEventLoop::quit);
        announcement.exec();
        stepRuns = false;
        if (order.size() == 1) {
            answeredDuringTheFirst = show.desk.given.size();
            repliesDuringTheFirst = static_cast<std::size_t>(
                std::count_if(replies.begin(), replies.end(),
                              [](const auto& reply) { return reply->isFinished(); }));
        }
        order.append(QStringLiteral("end"));
    });
    WaitingDoor door(show.door, [&] { return stepRuns; });
    RemoteShow remote(door, [] { return RemoteShowView{}; });
    Options options;
    options.remote = true;
    options.remotePort = 0;
    options.remotePin = kPin;
    ASSERT_EQ(remote.apply(options), QString());
    const auto net = directNet();
    const QString url = QStringLiteral("http://127.0.0.1:%1/befehl/").arg(remote.server().port());
    for (const char* name : {"weiter", "weiter", "einzeltitel1"}) {
        QNetworkRequest request{QUrl(url + QLatin1String(name))};
        request.setRawHeader("X-PIN", kPin.toUtf8());
        replies.push_back(net->post(request, QByteArray()));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 4; }, 10000));
    // All three were answered at once, not after the step: the first step
    // ran after its answer, the cue played at once, the second step waited
    // for the first one's end.
    EXPECT_EQ(repliesDuringTheFirst, 3u);
    EXPECT_EQ(answeredDuringTheFirst, 1u);
    EXPECT_EQ(order, (QStringList{"start", "end", "start", "end"}));
    EXPECT_EQ(show.desk.given, std::vector{LiveCommand::PlayCue1});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(replies.begin(), replies.end(),
                               [](const auto& reply) { return reply->isFinished(); });
        },
        5000));
}

// The remote page is off unless the options switch it on; off again, its
// port is free.
TEST(RemoteShowOptions, OffByDefaultAndOffAgainFreesThePort) {
    RecordingShow show;
    WaitingDoor door(show.door, {});
    RemoteShow remote(door, [] { return RemoteShowView{}; });
    EXPECT_EQ(remote.apply(Options{}), QString());
    EXPECT_FALSE(remote.isRunning());

    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    Options on;
    on.remote = true;
    on.remotePort = port;
    on.remotePin = kPin;
    ASSERT_EQ(remote.apply(on), QString());
    EXPECT_TRUE(remote.isRunning());
    EXPECT_EQ(remote.server().port(), port);
    EXPECT_EQ(remote.server().liveStatePort(), port + 1);

    EXPECT_EQ(remote.apply(Options{}), QString());
    EXPECT_FALSE(remote.isRunning());
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port));
}

// One apply switches the page and OSC together: what cannot be opened is
// told, the page's problem first, and the other goes on all the same; off
// again, both are closed.
TEST(RemoteControlsOptions, OneApplySwitchesThePageAndOscAndTellsWhatCannotOpen) {
    RecordingShow show;
    WaitingDoor door(show.door, {});
    const auto noPageState = [] { return RemoteShowView{}; };
    RemoteControls controls(door, noPageState, [] { return OscShowState{}; });
    QTcpServer pageTaken;
    ASSERT_TRUE(pageTaken.listen(QHostAddress::LocalHost));
    QUdpSocket oscTaken;
    ASSERT_TRUE(oscTaken.bind(QHostAddress::LocalHost, 0));
    QUdpSocket oscProbe; // a port free now
    ASSERT_TRUE(oscProbe.bind(QHostAddress::LocalHost, 0));
    const quint16 oscFree = oscProbe.localPort();
    oscProbe.close();

    Options options;
    options.remote = true;
    options.remotePin = kPin;
    options.remotePort = pageTaken.serverPort();
    options.oscControl = true;
    options.oscPort = oscFree;
    QStringList problems = controls.apply(options);
    ASSERT_EQ(problems.size(), 1) << qPrintable(problems.join('\n'));
    EXPECT_TRUE(problems[0].contains(QString::number(pageTaken.serverPort())));
    EXPECT_FALSE(controls.page().isRunning());
    EXPECT_TRUE(controls.oscListening());
    // A deck's command goes through the door it was given.
    QUdpSocket deck;
    deck.writeDatagram(writeOscMessage({"/trelvan/cue/1/play", {1.0f}}), QHostAddress::LocalHost,
                       oscFree);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !show.given.empty(); }, 5000));
    EXPECT_EQ(show.given, (std::vector<ShowCommand>{{StepCommand::None, LiveCommand::PlayCue1}}));

    options.remotePort = 0; // any free port
    options.oscPort = oscTaken.localPort();
    problems = controls.apply(options);
    ASSERT_EQ(problems.size(), 1) << qPrintable(problems.join('\n'));
    EXPECT_TRUE(problems[0].contains(QStringLiteral("OSC-Steuerung")));
    EXPECT_TRUE(controls.page().isRunning());
    EXPECT_FALSE(controls.oscListening());

    options.remotePort = pageTaken.serverPort();
    problems = controls.apply(options);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains(QString::number(pageTaken.serverPort())));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("OSC-Steuerung")));

    EXPECT_EQ(controls.apply(Options{}), QStringList());
    EXPECT_FALSE(controls.page().isRunning());
    EXPECT_FALSE(controls.oscListening());
    EXPECT_FALSE(controls.midiOpen());
}

TEST(RemoteShowState, TheMovementTextAndTheCuesAsThePageReadsThem) {
    const QString document = QStringLiteral("Aufgabe A5\n1\tEinreiten im Arbeitstrab\nHalten. "
                                            "Grüßen\n2\tC linke Hand\n3\tGanze Bahn\n");
    EXPECT_EQ(movementTextOf(document, 1), "Einreiten im Arbeitstrab Halten. Grüßen");
    EXPECT_EQ(movementTextOf(document, 3), "Ganze Bahn");
    EXPECT_EQ(movementTextOf(document, 4), "");

    RemoteShowView view;
    view.testName = QStringLiteral("A5");
    view.nextMovement = 2;
    view.desk.cues[1] = {QStringLiteral("einzug.mp3"), true, 61500};
    view.desk.listPlaying = true;
    view.desk.breakListPlays = true;
    const QJsonObject state = remoteStateJson(view);
    EXPECT_EQ(state.value("aufgabe"), "A5");
    EXPECT_EQ(state.value("naechsteLektion"), 2);
    const QJsonObject cue = state.value("einzeltitel").toArray().at(1).toObject();
    EXPECT_EQ(cue.value("titel"), "einzug.mp3");
    EXPECT_EQ(cue.value("rest").toInt(), 61500);
    EXPECT_EQ(state.value("liste").toObject().value("welche"), "Pause");
}

} // namespace
} // namespace trelvan
