#include "remote/MidiControl.h"
#include "remote/MidiLearnDialog.h"
#include "remote/MidiMapping.h"
#include "remote/MidiPort.h"
#include "remote/RemoteCommands.h"

#include "FakeController.h"
#include "RecordingShow.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace trelvan {
namespace {

using test::FakeController;
using test::RecordingShow;
using Kind = MidiTrigger::Kind;

constexpr MidiTrigger kPad60{Kind::Note, 1, 60};
constexpr MidiTrigger kButton20{Kind::Controller, 10, 20};

// The stored text: read back as written, its malformed parts left out and
// the rest kept.
TEST(MidiMapping, ReadsItsTextAndLeavesOutWhatIsMalformed) {
    struct Case {
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {"next=n1.60;cue1=c10.20", "next=n1.60;cue1=c10.20"},
        {" next = n1.60 ;; ", "next=n1.60"},
        {"next=n0.60;cue1=c17.20;cue2=n1.128;stopall=x1.1", ""},
        {"spin=n1.60;next", ""},
        {"next=n1.60;next=n2.61", "next=n2.61"},     // a command has one pad
        {"next=n1.60;repeat=n1.60", "repeat=n1.60"}, // a pad gives one command
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MidiMapping::fromText(QString::fromUtf8(c.text)).toText(),
                  QString::fromUtf8(c.kept))
            << c.text;
}

TEST(MidiMapping, APressGivesItsCommandAndAReleaseOrAnotherPadNothing) {
    const MidiMapping mapping = MidiMapping::fromText(QStringLiteral("next=n1.60;stopall=c10.20"));
    EXPECT_EQ(mapping.commandFor({kPad60, 90}),
              (ShowCommand{StepCommand::Next, LiveCommand::None}));
    EXPECT_EQ(mapping.commandFor({kButton20, 127}).live, LiveCommand::StopAll);
    EXPECT_TRUE(mapping.commandFor({kPad60, 0}).isNone());
    EXPECT_TRUE(mapping.commandFor({{Kind::Note, 2, 60}, 90}).isNone()) << "another channel";
    EXPECT_TRUE(mapping.commandFor({{Kind::Controller, 1, 60}, 90}).isNone()) << "a controller";
}

// Switched on, a pad's press goes through the door; switched off (or while
// pads are learned) the controller is heard and gives nothing.
TEST(MidiControl, APadGivesItsCommandThroughTheDoorOnlyWhileOn) {
    RecordingShow show;
    FakeController controller;
    MidiControl control(show.taker(), controller);
    control.setMapping(MidiMapping::fromText(QStringLiteral("cue2=n1.60;next=c10.20")));
    controller.press(kPad60);
    EXPECT_TRUE(show.given.empty());
    control.setActive(true);
    controller.press(kPad60);
    controller.press(kPad60, 0);
    controller.press(kButton20, 127);
    controller.press(kButton20, 0);
    EXPECT_EQ(show.given, (std::vector<ShowCommand>{{StepCommand::None, LiveCommand::PlayCue2},
                                                    {StepCommand::Next, LiveCommand::None}}));
}

// "Lernen", then a pad: the command takes it (from another command that had
// it); a release or a pad without "Lernen" assigns nothing; "Löschen" frees.
TEST(MidiLearnDialog, LearnsThePadPressedAfterLernen) {
    FakeController controller;
    MidiLearnDialog dialog(MidiMapping::fromText(QStringLiteral("repeat=n1.60")), controller);
    const int next = 1;
    const int repeat = 2;
    ASSERT_EQ(QLatin1String(remoteCommands().at(next).name), QLatin1String("next"));
    EXPECT_EQ(dialog.triggerLabel(repeat)->text(), QStringLiteral("Note 60, Kanal 1"));
    controller.press(kButton20);
    EXPECT_EQ(dialog.mapping().toText(), QStringLiteral("repeat=n1.60"));

    dialog.learnButton(next)->click();
    EXPECT_EQ(dialog.triggerLabel(next)->text(), QStringLiteral("Pad drücken …"));
    controller.press(kPad60, 0);
    EXPECT_EQ(dialog.learningRow(), next) << "a release is no press";
    controller.press(kPad60);
    EXPECT_EQ(dialog.learningRow(), -1);
    EXPECT_EQ(dialog.mapping().toText(), QStringLiteral("next=n1.60"));
    EXPECT_EQ(dialog.triggerLabel(repeat)->text(), QStringLiteral("–"));

    dialog.clearButton(next)->click();
    EXPECT_EQ(dialog.mapping().toText(), QString());
}

// Where the machine has no MIDI system, opening says so in German and the
// program goes on; where it has one, the port opens and closes again.
TEST(MidiPort, OpensOrSaysWhyNot) {
    MidiPort port;
    const QString why = port.open();
    if (QFileInfo::exists(QStringLiteral("/dev/snd/seq"))) {
        EXPECT_EQ(why, QString());
        EXPECT_TRUE(port.isOpen());
    } else {
        EXPECT_TRUE(why.startsWith(QStringLiteral("MIDI-Steuerung:"))) << why.toStdString();
        EXPECT_FALSE(port.isOpen());
    }
    port.close();
    port.close();
    EXPECT_FALSE(port.isOpen());
}

} // namespace
} // namespace trelvan
