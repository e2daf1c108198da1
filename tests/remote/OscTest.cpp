#include "remote/OscAddresses.h"
#include "remote/OscControl.h"
#include "remote/OscPacket.h"

#include "RecordingShow.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace trelvan {
namespace {

using test::RecordingShow;

QByteArray message(const char* address, std::vector<OscValue> arguments = {}) {
    return writeOscMessage({address, std::move(arguments)});
}

QByteArray bundle(const QList<QByteArray>& elements) {
    QByteArray data("#bundle\0", 8);
    data.append(8, '\0'); // time tag: at once
    for (const QByteArray& element : elements) {
        char size[4];
        qToBigEndian<qint32>(static_cast<qint32>(element.size()), size);
        data.append(size, 4).append(element);
    }
    return data;
}

QList<QByteArray> addressesOf(const std::vector<OscMessage>& messages) {
    QList<QByteArray> addresses;
    for (const OscMessage& read : messages)
        addresses << read.address;
    return addresses;
}

// Datagrams as decks send them, bundles within bundles, and what no deck
// sends: each read for what is sound in it, nothing trusted.
TEST(OscPacket, ReadsMessagesAndBundlesAndLeavesOutWhatIsMalformed) {
    const QByteArray next = message("/trelvan/next", {1.0f});
    const QByteArray cue = message("/trelvan/cue/1/play", {qint32{1}, QStringLiteral("ä")});
    QByteArray badSize = bundle({next});
    qToBigEndian<qint32>(1 << 30, badSize.data() + 16);
    QByteArray deep = next;
    for (int depth = 0; depth < 6; ++depth)
        deep = bundle({deep});
    struct Case {
        const char* name;
        QByteArray datagram;
        QList<QByteArray> addresses;
    };
    const Case cases[] = {
        {"message", next, {"/trelvan/next"}},
        {"bundle", bundle({next, cue}), {"/trelvan/next", "/trelvan/cue/1/play"}},
        {"nested bundle", bundle({bundle({cue}), next}), {"/trelvan/cue/1/play", "/trelvan/next"}},
        {"empty", {}, {}},
        {"not padded", next.left(next.size() - 1), {}},
        {"cut short", next.left(8), {}},
        {"no address", QByteArray("abcd\0\0\0\0,\0\0\0", 12), {}},
        {"element larger than the bundle", badSize, {}},
        {"bundle without end of nesting", deep, {}},
        {"noise", QByteArray(64, '\xff'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addressesOf(readOscPacket(c.datagram)), c.addresses);
    }
    const std::vector<OscMessage> read = readOscPacket(cue);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].arguments, (std::vector<OscValue>{qint32{1}, QStringLiteral("ä")}));
    // A second float lies at a 4-byte step only: read from its bytes, not
    // through a wider type (the sanitizer build sees the difference).
    const std::vector<OscMessage> floats =
        readOscPacket(QByteArray("/:\0\0,ff\0?\0\0\0?\x80\0\0", 16));
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(floats[0].arguments, (std::vector<OscValue>{0.5f, 1.0f}));
}

// Every address gives its command on a press and none on the release that
// follows; what is no address of the program gives none.
TEST(OscAddresses, APressGivesTheCommandAndTheReleaseNothing) {
    for (const OscAddress& known : oscAddresses()) {
        SCOPED_TRACE(known.address);
        EXPECT_FALSE(known.command.isNone());
        EXPECT_EQ(showCommandForOsc({known.address, {}}), known.command);
        EXPECT_EQ(showCommandForOsc({known.address, {1.0f}}), known.command);
        EXPECT_EQ(showCommandForOsc({known.address, {qint32{127}}}), known.command);
        EXPECT_TRUE(showCommandForOsc({known.address, {0.0f}}).isNone());
        EXPECT_TRUE(showCommandForOsc({known.address, {qint32{0}}}).isNone());
    }
    EXPECT_EQ(showCommandForOsc({"/trelvan/stopall", {QStringLiteral("0")}}).live,
              LiveCommand::StopAll)
        << "a text is no release";
    EXPECT_TRUE(showCommandForOsc({"/trelvan/Next", {}}).isNone());
    EXPECT_TRUE(showCommandForOsc({"/trelvan/cue/5/play", {}}).isNone());
}

TEST(OscControl, OnlySendersOnThisPcOrTheLocalNetworkCount) {
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true},       {"::1", true},          {"192.168.1.20", true},
        {"10.4.0.1", true},        {"172.16.0.5", true},   {"172.32.0.5", false},
        {"169.254.3.3", true},     {"fe80::1", true},      {"fd00::7", true},
        {"8.8.8.8", false},        {"2001:db8::1", false}, {"::ffff:192.168.0.9", true},
        {"::ffff:1.2.3.4", false},
    };
    for (const auto& [address, local] : cases)
        EXPECT_EQ(isLocalNetworkAddress(QHostAddress(QString::fromLatin1(address))), local)
            << address;
}

// A deck on this PC: its messages reach the show through the door, each
// answered with the result and the state.
class OscControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(control.listen(port(), false), QString());
        ASSERT_TRUE(deck.bind(QHostAddress::LocalHost, 0));
    }

    // A free port of this machine, found by binding and letting go.
    static quint16 port() {
        static const quint16 found = [] {
            QUdpSocket probe;
            probe.bind(QHostAddress::LocalHost, 0);
            return probe.localPort();
        }();
        return found;
    }

    // Sends a datagram and waits for `count` replies.
    std::vector<OscMessage> send(const QByteArray& datagram, size_t count) {
        deck.writeDatagram(datagram, QHostAddress::LocalHost, port());
        std::vector<OscMessage> replies;
        EXPECT_TRUE(QTest::qWaitFor([&] { return readReplies(replies) >= count; }, 5000));
        return replies;
    }

    size_t readReplies(std::vector<OscMessage>& replies) {
        while (deck.hasPendingDatagrams())
            for (OscMessage& reply : readOscPacket(deck.receiveDatagram().data()))
                replies.push_back(std::move(reply));
        return replies.size();
    }

    RecordingShow show;
    int movements = 3;
    OscControl control{show.taker(), [this] { return OscShowState{movements, true, false}; }};
    QUdpSocket deck;
};

TEST_F(OscControlTest, ACommandGoesThroughTheDoorAndIsAnswered) {
    std::vector<OscMessage> replies = send(message("/trelvan/next", {1.0f}), 2);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].address, kOscDoneAddress);
    EXPECT_EQ(replies[0].arguments, (std::vector<OscValue>{QStringLiteral("/trelvan/next")}));
    EXPECT_EQ(replies[1].address, kOscStateAddress);
    EXPECT_EQ(replies[1].arguments, (std::vector<OscValue>{qint32{3}, qint32{1}, qint32{0}}));

    show.repeat.setEnabled(false);
    replies = send(bundle({message("/trelvan/repeat"), message("/trelvan/cue/2/play")}), 4);
    // Taken by the door, which gives it as the key: the disabled button takes nothing.
    EXPECT_EQ(replies[0].address, kOscDoneAddress);
    EXPECT_EQ(replies[2].address, kOscDoneAddress);

    replies = send(message("/trelvan/spin"), 2);
    EXPECT_EQ(replies[0].address, kOscUnknownAddress);

    EXPECT_EQ(show.given, (std::vector<ShowCommand>{{StepCommand::Next, LiveCommand::None},
                                                    {StepCommand::None, LiveCommand::PlayCue2}}));
}

// The release after a press is heard and given nothing, not even an answer;
// a question for the state gives it and nothing else.
TEST_F(OscControlTest, AReleaseGivesNothingAndTheStateIsTold) {
    std::vector<OscMessage> replies =
        send(bundle({message("/trelvan/stopall", {0.0f}), message("/trelvan/state")}), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].address, kOscStateAddress);
    EXPECT_TRUE(show.given.empty());
}

TEST_F(OscControlTest, APortInUseIsSaidInGerman) {
    OscControl second{show.taker(), [] { return OscShowState{}; }};
    const QString why = second.listen(port(), false);
    EXPECT_TRUE(why.contains(QStringLiteral("kann nicht geöffnet werden"))) << why.toStdString();
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(control.isListening());
}

} // namespace
} // namespace trelvan
