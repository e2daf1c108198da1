// Pre-listening: a song or a cue heard on the operator's own output, never on
// the show's, and never touched by the show's commands.
#include "MusikFixture.h"

#include "music/PrelistenBar.h"
#include "music/Prelistening.h"
#include "platform/media/AudioOutputs.h"
#include "settings/Options.h"
#include "support/SoundFiles.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace trelvan::test {
namespace {

const QString kHeadphones = QStringLiteral("pulsesink:kopfhoerer");
const QString kSpeakers = QStringLiteral("pulsesink:lautsprecher");
const QString kZone = QStringLiteral("pulsesink:zone2");

QList<AudioOutput> outputsWithDefault(const QString& defaultOutput) {
    QList<AudioOutput> outputs;
    for (const QString& name : {kHeadphones, kSpeakers, kZone})
        outputs << AudioOutput{name, name.section(QLatin1Char(':'), 1), QString(),
                               name == defaultOutput};
    return outputs;
}

Options withOutputs(QString prelisten, QString cues = {}, QString lists = {}) {
    Options options;
    options.prelistenOutput = std::move(prelisten);
    options.cueOutput = std::move(cues);
    options.listOutput = std::move(lists);
    return options;
}

// Refused where the arena could hear it: no output of its own, its output not
// there (the sound server would play it on the default output), or a show
// player on it, chosen or as the default output.
TEST(Prelistening, IsRefusedWhereTheArenaCouldHearIt) {
    struct Case {
        const char* name;
        Options options;
        QString defaultOutput;
        const char* refusalStart; // empty: allowed
    };
    const Case cases[] = {
        {"own output", withOutputs(kHeadphones, kZone, kZone), kSpeakers, ""},
        {"no output of its own", withOutputs({}), kSpeakers, "Vorhören braucht eine eigene"},
        {"not plugged in", withOutputs(QStringLiteral("pulsesink:weg")), kSpeakers,
         "Vorhören: Die Ausgabe"},
        {"the cues' output", withOutputs(kHeadphones, kHeadphones, kZone), kSpeakers,
         "Vorhören: „kopfhoerer“ ist auch die Ausgabe der Einzeltitel"},
        {"the default output that the lists play on", withOutputs(kSpeakers, kZone, {}), kSpeakers,
         "Vorhören: „lautsprecher“ ist auch die Ausgabe der Ansagen"},
        {"a missing show output falls back to the default",
         withOutputs(kSpeakers, kZone, QStringLiteral("pulsesink:weg")), kSpeakers,
         "Vorhören: „lautsprecher“ ist auch die Ausgabe der Ansagen"},
        {"the default output while the show plays elsewhere",
         [] {
             Options options = withOutputs(kSpeakers, kZone, kZone);
             options.announcementOutput = kZone;
             return options;
         }(),
         kSpeakers, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rememberOutputDescription(kHeadphones, QStringLiteral("kopfhoerer"));
        rememberOutputDescription(kSpeakers, QStringLiteral("lautsprecher"));
        const QString refusal = prelistenRefusal(c.options, outputsWithDefault(c.defaultOutput));
        if (QByteArray(c.refusalStart).isEmpty())
            EXPECT_EQ(refusal, QString());
        else
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusalStart)))
                << refusal.toStdString();
    }
    forgetToldMissingOutputs();
}

class FixedOutputs final : public AudioOutputs {
public:
    QList<AudioOutput> outputs = outputsWithDefault(kSpeakers);
    QList<AudioOutput> available() override { return outputs; }
};

// The desk on a real pre-listen player (a silent sink under test), its show
// players recording.
class DeskPrelisteningTest : public MusikFixture {
protected:
    void SetUp() override { setAudioOutputsForRouting(&outputs); }
    void TearDown() override {
        desk.reset();
        setAudioOutputsForRouting(nullptr);
    }

    TfrmMusik& deskWithCueAndList() {
        song = folder.file(QStringLiteral("ton.mp3"));
        EXPECT_TRUE(writeToneMp3(song, 200));
        folder.write(QStringLiteral("hintergrund.ls"), (song + "\r\n").toUtf8());
        writeMusicSection(("Eroeffnung=" + song +
                           "\r\nHintergrundFileName=" + folder.file("hintergrund.ls") + "\r\n")
                              .toUtf8());
        return makeDesk();
    }

    FixedOutputs outputs;
    QString song;
};

// Without an output for it nothing of it shows; with one, a cue's "Vorh."
// plays its file on the pre-listen player, and neither show player opens.
// Stop all leaves it playing; its own Stop ends it.
TEST_F(DeskPrelisteningTest, ACueIsHeardOnItsOwnPlayerAndStopAllLeavesIt) {
    TfrmMusik& d = deskWithCueAndList();
    EXPECT_FALSE(d.cues[0].prelisten->isVisibleTo(&d));
    EXPECT_FALSE(d.prelistenBar->isVisibleTo(&d));
    EXPECT_FALSE(d.Vorhoeren1->isVisible());

    d.setOptions(withOutputs(kHeadphones));
    EXPECT_TRUE(d.cues[0].prelisten->isVisibleTo(&d));
    EXPECT_TRUE(d.prelistenBar->isVisibleTo(&d));
    EXPECT_TRUE(d.cues[0].controlsPanel->rect().contains(d.cues[0].prelisten->geometry()));
    cuePlayer.calls.clear();
    listPlayer.calls.clear();
    d.cues[0].prelisten->click();
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join('\n').toStdString();
    ASSERT_TRUE(d.prelistenBar->isPrelistening());
    EXPECT_EQ(d.prelistenBar->prelistener().playingPath(), song);
    EXPECT_EQ(d.prelistenBar->title->text(), QStringLiteral("ton.mp3"));
    EXPECT_TRUE(waitUntil([&] { return d.prelistenBar->prelistener().position() > 0; }));
    EXPECT_TRUE(cuePlayer.calls.isEmpty()) << cuePlayer.calls.join(' ').toStdString();
    EXPECT_TRUE(listPlayer.calls.isEmpty()) << listPlayer.calls.join(' ').toStdString();

    d.runLiveCommand(LiveCommand::StopAll);
    EXPECT_TRUE(d.prelistenBar->isPrelistening());
    d.prelistenBar->btnStop->click();
    EXPECT_FALSE(d.prelistenBar->isPrelistening());
}

// A list's entry from its pop-up menu; a refusal is said and nothing plays;
// an unplugged pre-listen output stops the pre-listen at once.
TEST_F(DeskPrelisteningTest, AListEntryIsHeardAndARefusalOrAGoneOutputStopsIt) {
    TfrmMusik& d = deskWithCueAndList();
    d.setOptions(withOutputs(kHeadphones, kHeadphones));
    d.ListBox1->setCurrentRow(0);
    d.Vorhoeren1->trigger();
    EXPECT_FALSE(d.prelistenBar->isPrelistening());
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().at(0).contains(QStringLiteral("Ausgabe der Einzeltitel")));

    d.setOptions(withOutputs(kHeadphones));
    d.Vorhoeren1->trigger();
    ASSERT_TRUE(d.prelistenBar->isPrelistening());
    EXPECT_EQ(d.prelistenBar->prelistener().playingPath(), song);

    outputs.outputs.removeFirst(); // the headphones are pulled out
    EXPECT_TRUE(waitUntil([&] { return !d.prelistenBar->isPrelistening(); }, 2000));
    EXPECT_EQ(d.prelistenBar->title->text(), QStringLiteral("gestoppt: Ausgabe Vorhören fehlt"));
}

} // namespace
} // namespace trelvan::test
