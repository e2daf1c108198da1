// Choosing a player's output: the route to a chosen output among those there
// are, the default output when it is missing, and the message about it, told
// once per run and output.
#include "platform/media/AudioOutputs.h"
#include "platform/media/Gstreamer.h"
#include "platform/media/MediaPlayer.h"

#include "MediaFiles.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

const AudioOutput kUsb{
    QStringLiteral("pulsesink:alsa_output.usb-Interface-00.analog-stereo"),
    QStringLiteral("USB-Interface"),
    QStringLiteral("pulsesink device=\"alsa_output.usb-Interface-00.analog-stereo\"")};
const AudioOutput kZone{QStringLiteral("pulsesink:zone2"), QStringLiteral("Zone 2"),
                        QStringLiteral("pulsesink device=\"zone2\"")};

class FakeOutputs final : public AudioOutputs {
public:
    QList<AudioOutput> outputs;
    int asked = 0;
    QList<AudioOutput> available() override {
        ++asked;
        return outputs;
    }
};

TEST(AudioOutputs, RouteToTheChosenOutputOrTheDefault) {
    struct Case {
        const char* name;
        QString chosen;
        QList<AudioOutput> available;
        OutputRoute expected;
    };
    const Case cases[] = {
        {"nothing chosen", QString(), {kUsb}, {}},
        {"nothing chosen, nothing there", QString(), {}, {}},
        {"chosen and there", kZone.name, {kUsb, kZone}, {kZone.sinkDescription, QString()}},
        {"chosen, unplugged", kUsb.name, {kZone}, {QString(), kUsb.name}},
        {"chosen, no outputs at all", kZone.name, {}, {QString(), kZone.name}},
        // The stored name is what counts, not what the desktop calls the device.
        {"a display name is no name", kZone.displayName, {kZone}, {QString(), kZone.displayName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputRoute route = routeOutput(c.chosen, c.available);
        EXPECT_EQ(route.sinkDescription, c.expected.sinkDescription);
        EXPECT_EQ(route.missingOutput, c.expected.missingOutput);
    }
}

// The routing of the players: the default output never asks the device list
// and never warns; a missing output is told once per run for each output,
// however often it is played to, and is used again once it is back.
class ChosenOutput : public ::testing::Test {
protected:
    void SetUp() override {
        setAudioOutputsForRouting(&fake);
        forgetToldMissingOutputs();
        setOutputFallbackHandler([this](const QString& message) { told << message; });
        environment = qgetenv("TRELVAN_AUDIO_SINK");
        qunsetenv("TRELVAN_AUDIO_SINK");
    }
    void TearDown() override {
        qputenv("TRELVAN_AUDIO_SINK", environment);
        setOutputFallbackHandler({});
        setAudioOutputsForRouting(nullptr);
        forgetToldMissingOutputs();
    }

    FakeOutputs fake;
    QStringList told;
    QByteArray environment;
};

TEST_F(ChosenOutput, AMissingOutputIsToldOncePerRunAndTheDefaultPlays) {
    fake.outputs = {kZone};
    EXPECT_EQ(audioSinkDescription(), "autoaudiosink");
    EXPECT_EQ(fake.asked, 0) << "the default output needs no device list";
    EXPECT_EQ(audioSinkDescription(kZone.name), kZone.sinkDescription);

    for (int play = 0; play < 3; ++play)
        EXPECT_EQ(audioSinkDescription(kUsb.name), "autoaudiosink");
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], "Die Audioausgabe \"" + kUsb.name +
                           "\" ist nicht vorhanden; es wird die Standardausgabe verwendet.");

    fake.outputs = {}; // the second output goes too: it is told of its own
    EXPECT_EQ(audioSinkDescription(kZone.name), "autoaudiosink");
    EXPECT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains("\"" + kZone.displayName + "\"")) << "as it was listed";

    fake.outputs = {kUsb, kZone}; // plugged in again: played on, nothing said
    EXPECT_EQ(audioSinkDescription(kUsb.name), kUsb.sinkDescription);
    EXPECT_EQ(told.size(), 2);
}

// A missing output is named as the desktop named it: by what the settings
// kept of it when it is missing from the start, by its stored name when
// nothing is known of it.
TEST_F(ChosenOutput, AMissingOutputIsNamedByItsDescription) {
    fake.outputs = {kZone};
    rememberOutputDescription(kUsb.name, QStringLiteral("USB Audio Analog-Stereo"));
    rememberOutputDescription(kZone.name, QString()); // nothing kept: the list's name stays
    audioSinkDescription(kUsb.name);
    audioSinkDescription(QStringLiteral("pulsesink:unbekannt"));
    EXPECT_EQ(told, (QStringList{missingOutputMessage("USB Audio Analog-Stereo"),
                                 missingOutputMessage("pulsesink:unbekannt")}));
    EXPECT_EQ(outputDescription(kZone.name), kZone.displayName);
}

// An output that goes while music plays on it is told once, however many
// players use it and whichever way its going is noticed (the monitor's removal
// or the list without it); the next Play names it no more, as the operator
// knows. An output that nothing plays on goes unsaid; once back and gone
// again, it is told again.
TEST_F(ChosenOutput, AnOutputThatGoesWhileMusicPlaysIsToldOnce) {
    // Named as the desktop names it, as it was listed before it went.
    const QString gone = "Die Audioausgabe \"" + kUsb.displayName +
                         "\" ist nicht mehr vorhanden; die Musik spielt auf der "
                         "Standardausgabe weiter.";
    fake.outputs = {kUsb, kZone};
    ASSERT_EQ(audioSinkDescription(kUsb.name), kUsb.sinkDescription);
    outputRemoved(kUsb.name);
    fake.outputs = {kZone};
    checkOutputsInUse();
    EXPECT_TRUE(told.isEmpty()) << "nothing plays on it";

    fake.outputs = {kUsb, kZone};
    {
        const OutputInUse cue(kUsb.name);
        const OutputInUse list(kUsb.name);
        const OutputInUse announcement(kZone.name);
        fake.outputs = {kZone};
        checkOutputsInUse();
        outputRemoved(kUsb.name);
        checkOutputsInUse();
        EXPECT_EQ(told, QStringList{gone});
    }
    EXPECT_EQ(audioSinkDescription(kUsb.name), "autoaudiosink");
    EXPECT_EQ(told.size(), 1) << "the next Play does not tell it again";

    fake.outputs = {kUsb, kZone}; // plugged in again, and pulled again while playing
    ASSERT_EQ(audioSinkDescription(kUsb.name), kUsb.sinkDescription);
    {
        const OutputInUse cue(kUsb.name);
        outputRemoved(kUsb.name);
    }
    EXPECT_EQ(told, (QStringList{gone, gone}));
}

// The real player holds its chosen output while a play runs, not while its
// medium only lies open or stopped, and never the default output.
TEST_F(ChosenOutput, APlayerHoldsItsOutputWhilePlaying) {
    const AudioOutput silent{QStringLiteral("fakesink:eins"), QStringLiteral("Eins"),
                             QStringLiteral("fakesink sync=true")};
    fake.outputs = {silent};
    MediaPlayer player;
    player.setOutput(silent.name);
    player.setFileName(MediaFiles::get().longWav);
    player.open();
    outputRemoved(silent.name);
    EXPECT_TRUE(told.isEmpty()) << "open, not playing";

    player.play();
    outputRemoved(silent.name);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("nicht mehr vorhanden"));
    EXPECT_TRUE(player.isOpen()) << "nothing stops";

    player.stop();
    forgetToldMissingOutputs();
    outputRemoved(silent.name);
    EXPECT_EQ(told.size(), 1) << "stopped";
    player.close();
}

// The output of the tests' environment wins over every choice, so that tests
// and benchmarks stay silent whatever the settings file says.
TEST_F(ChosenOutput, TheEnvironmentsOutputWins) {
    qputenv("TRELVAN_AUDIO_SINK", "fakesink sync=true");
    fake.outputs = {kZone};
    EXPECT_EQ(audioSinkDescription(kZone.name), "fakesink sync=true");
    EXPECT_EQ(audioSinkDescription(kUsb.name), "fakesink sync=true");
    EXPECT_TRUE(told.isEmpty());
}

} // namespace
} // namespace trelvan::test
