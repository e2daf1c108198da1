// Stop all with its fade and the desk's keys, on recording players: what the
// keys start and stop, how a fade ends in the Stop buttons' state, and how
// every other command cuts it short.
#include "ListFixture.h"

#include "platform/media/Volume.h"
#include "settings/Settings.h"
#include "support/SoundFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace trelvan::test {
namespace {

class LiveControlsTest : public ListFixture {
protected:
    QStringList background;
    QStringList breakMusic;

    // Four cues, two songs in each list, volumes 700 (cues) and 400 (lists);
    // `optionLines` make up a section "Optionen" when given.
    TfrmMusik& liveDesk(const QByteArray& optionLines = {}) {
        background = {song("a.mp3"), song("b.mp3")};
        breakMusic = {song("p.mp3"), song("q.mp3")};
        folder.write(QStringLiteral("hintergrund.ls"), playlistBytes(background));
        folder.write(QStringLiteral("pausen.ls"), playlistBytes(breakMusic));
        writeMusicSection(
            "HintergrundFileName=" + folder.file("hintergrund.ls").toUtf8() +
            "\r\nPausenFileName=" + folder.file("pausen.ls").toUtf8() +
            "\r\nEroeffnung=" + song("cue1.mp3").toUtf8() +
            "\r\nEinritt=" + song("cue2.mp3").toUtf8() + "\r\nSieger=" + song("cue3.mp3").toUtf8() +
            "\r\nEhrenrunde=" + song("cue4.mp3").toUtf8() + "\r\nVolumen1=700\r\nVolumen2=400\r\n");
        if (!optionLines.isEmpty())
            folder.write(QStringLiteral("trelvan-control.INI"),
                         folder.read(QStringLiteral("trelvan-control.INI")) + "[Optionen]\r\n" +
                             optionLines);
        TfrmMusik& d = makeDesk();
        cuePlayer.calls.clear();
        listPlayer.calls.clear();
        return d;
    }

    QString cueCopy(int cue) const { return folder.file(QStringLiteral("xc%1.mp3").arg(cue + 1)); }

    static void send(QWidget* receiver, QEvent::Type type, int key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(receiver, &event);
    }
    // A key pressed and let go over `receiver`.
    static void key(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(receiver, QEvent::KeyPress, key, modifiers);
        send(receiver, QEvent::KeyRelease, key, modifiers);
    }

    // Cue `playing` shown playing, or all idle (-1).
    static void expectCues(const TfrmMusik& d, int playing) {
        for (const CueControls& cue : d.cues) {
            SCOPED_TRACE(cue.index);
            EXPECT_EQ(cue.play->isEnabled(), playing < 0);
            EXPECT_EQ(cue.stop->isEnabled(), cue.index == playing);
            EXPECT_EQ(cue.progress->isVisibleTo(&d), cue.index == playing);
        }
        EXPECT_EQ(d.Timer1->isActive(), playing >= 0);
    }

    // A cue and the background list playing.
    void startCueAndList(TfrmMusik& d) {
        d.btnPlayEroeffnung->click();
        selectEntry(d.ListBox1, 0);
        d.btnMediaPlayer2Start->click();
        ASSERT_TRUE(cuePlayer.isPlaying());
        ASSERT_TRUE(listPlayer.isPlaying());
        cuePlayer.calls.clear();
        listPlayer.calls.clear();
    }

    bool fadeEnded(const TfrmMusik& d, int ms) const {
        return waitUntil([&] { return !d.isFadingOut(); }, ms);
    }
};

// Escape fades both players over 1 s; then both stop as their Stop buttons
// stop them: displays idle, the cue's working copy gone, the volumes and
// their stored values untouched.
TEST_F(LiveControlsTest, EscapeFadesCueAndListAndThenStopsThemAsTheirStopButtons) {
    TfrmMusik& d = liveDesk();
    startCueAndList(d);

    key(d.ListBox1, Qt::Key_Escape);
    EXPECT_EQ(cuePlayer.calls, QStringList{QStringLiteral("rampVolume 0 1000")});
    EXPECT_EQ(listPlayer.calls, QStringList{QStringLiteral("rampVolume 0 1000")});
    EXPECT_TRUE(d.isFadingOut());
    expectCues(d, 0); // the music fades; the desk still shows it playing
    expectDisplay(d, &d.backgroundList);

    QTest::qWait(800);
    EXPECT_TRUE(cuePlayer.isPlaying());
    ASSERT_TRUE(fadeEnded(d, 2000));
    EXPECT_EQ(cuePlayer.calls, (QStringList{QStringLiteral("rampVolume 0 1000"),
                                            QStringLiteral("stop"), QStringLiteral("close")}));
    EXPECT_EQ(listPlayer.calls,
              (QStringList{QStringLiteral("rampVolume 0 1000"), QStringLiteral("stop")}));
    expectCues(d, -1);
    expectDisplay(d, nullptr);
    EXPECT_FALSE(QFileInfo::exists(cueCopy(0)));
    EXPECT_EQ(d.TrackBarPlayer1->value(), 700);
    EXPECT_EQ(d.TrackBarPlayer2->value(), 400);
    d.FormClose();
    EXPECT_EQ(readMusicSettings().cueVolume, 700);
    EXPECT_EQ(readMusicSettings().listVolume, 400);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A second Escape stops both at once; a Stop button stops its own player at
// once and leaves the other one's fade running to its end.
TEST_F(LiveControlsTest, SecondEscapeOrStopDuringTheFadeStopsAtOnce) {
    struct Case {
        const char* name;
        void (*act)(TfrmMusik&);
        bool cueStopped;
        bool listStopped;
    };
    const Case cases[] = {
        {"Escape", [](TfrmMusik& d) { key(d.ListBox2, Qt::Key_Escape); }, true, true},
        {"cue Stop", [](TfrmMusik& d) { d.btnStopEroeffnung->click(); }, true, false},
        {"list Stop", [](TfrmMusik& d) { d.btnMediaplayer2Stop->click(); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = liveDesk();
        startCueAndList(d);
        d.stopAll(300);
        c.act(d);
        expectCues(d, c.cueStopped ? -1 : 0);
        expectDisplay(d, c.listStopped ? nullptr : &d.backgroundList);
        EXPECT_EQ(cuePlayer.rampTarget(), c.cueStopped ? -1 : 0);
        EXPECT_EQ(listPlayer.rampTarget(), c.listStopped ? -1 : 0);
        EXPECT_EQ(d.isFadingOut(), !(c.cueStopped && c.listStopped));
        ASSERT_TRUE(fadeEnded(d, 1500));
        expectCues(d, -1);
        expectDisplay(d, nullptr);
        EXPECT_FALSE(QFileInfo::exists(cueCopy(0)));
    }
}

// A command that starts music during the fade wins: the new music plays at
// its set volume and the fade's Stop never comes.
TEST_F(LiveControlsTest, AFadeIsCutShortByACommandThatStartsMusic) {
    struct Case {
        const char* name;
        void (*act)(TfrmMusik&);
        int cuePlaying;
        const ListControls* (*listPlaying)(const TfrmMusik&);
    };
    const auto none = [](const TfrmMusik&) -> const ListControls* { return nullptr; };
    const Case cases[] = {
        {"F6: another cue", [](TfrmMusik& d) { key(d.ListBox1, Qt::Key_F6); }, 1, none},
        {"double-click restart",
         [](TfrmMusik& d) { QTest::mouseDClick(d.edtEroeffnung, Qt::LeftButton); }, 0, none},
        {"F12: the break list", [](TfrmMusik& d) { key(d.ListBox1, Qt::Key_F12); }, -1,
         [](const TfrmMusik& d) -> const ListControls* { return &d.breakList; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = liveDesk();
        if (c.cuePlaying >= 0)
            d.btnPlayEroeffnung->click();
        else
            d.btnMediaPlayer2Start->click();
        d.stopAll(200);
        c.act(d);
        RecordingPlayer& player = c.cuePlaying >= 0 ? cuePlayer : listPlayer;
        EXPECT_EQ(player.rampTarget(), -1);
        EXPECT_EQ(player.volume(), c.cuePlaying >= 0 ? 700 : 400);
        QTest::qWait(500); // past the fade's end
        EXPECT_TRUE(player.isPlaying());
        expectCues(d, c.cuePlaying);
        expectDisplay(d, c.listPlaying(d));
        if (c.cuePlaying >= 0) {
            EXPECT_TRUE(QFileInfo::exists(cueCopy(c.cuePlaying)));
        }
    }
}

// A song that ends during the fade ends the list: no next song starts loud.
TEST_F(LiveControlsTest, ASongEndingDuringTheFadeStopsTheList) {
    TfrmMusik& d = liveDesk();
    d.btnMediaPlayer2Start->click();
    listPlayer.calls.clear();
    d.stopAll(300);
    listPlayer.finishPlay();
    EXPECT_EQ(listPlayer.calls,
              (QStringList{QStringLiteral("rampVolume 0 300"), QStringLiteral("stop")}));
    expectDisplay(d, nullptr);
    EXPECT_FALSE(QFileInfo::exists(temp()));
    EXPECT_FALSE(d.isFadingOut());
}

constexpr const char* kFadeOnStop = "AusblendenBeiStop=1\r\nAusblendenStop=300\r\n";

// Every way to stop the cue or a list, with the option off (at once, as
// always) and on (a fade over the set time, then the state Stop leaves): the
// volume bars and stored volumes stay as set.
TEST_F(LiveControlsTest, StopFadesOutFirstOnlyWhenTheOptionSaysSo) {
    struct Case {
        const char* name;
        void (*act)(TfrmMusik&);
        bool cue; // the cue's Stop, else the list's
    };
    const Case cases[] = {
        {"cue Stop button", [](TfrmMusik& d) { d.btnStopEroeffnung->click(); }, true},
        {"F9", [](TfrmMusik& d) { key(d.ListBox1, Qt::Key_F9); }, true},
        {"list Stop button", [](TfrmMusik& d) { d.btnMediaplayer2Stop->click(); }, false},
        {"F11 on the playing list", [](TfrmMusik& d) { key(d.edtEinritt, Qt::Key_F11); }, false},
    };
    for (const bool fadeOnStop : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fadeOnStop ? ", fading" : ", at once"));
            TfrmMusik& d = liveDesk(fadeOnStop ? kFadeOnStop : "AusblendenStop=300\r\n");
            startCueAndList(d);
            RecordingPlayer& stopped = c.cue ? cuePlayer : listPlayer;
            const QStringList stopCalls =
                c.cue ? QStringList{QStringLiteral("stop"), QStringLiteral("close")}
                      : QStringList{QStringLiteral("stop")};
            c.act(d);
            if (fadeOnStop) {
                EXPECT_EQ(stopped.calls, QStringList{QStringLiteral("rampVolume 0 300")});
                EXPECT_TRUE(stopped.isPlaying());
                expectCues(d, 0); // shown playing until the fade has run
                expectDisplay(d, &d.backgroundList);
                ASSERT_TRUE(fadeEnded(d, 1500));
                EXPECT_EQ(stopped.calls,
                          QStringList{QStringLiteral("rampVolume 0 300")} + stopCalls);
            } else {
                EXPECT_EQ(stopped.calls, stopCalls);
                EXPECT_FALSE(d.isFadingOut());
            }
            expectCues(d, c.cue ? -1 : 0);
            expectDisplay(d, c.cue ? &d.backgroundList : nullptr);
            EXPECT_EQ(QFileInfo::exists(cueCopy(0)), !c.cue);
            EXPECT_TRUE((c.cue ? listPlayer : cuePlayer).calls.isEmpty()); // the other plays on
            EXPECT_EQ(d.TrackBarPlayer1->value(), 700);
            EXPECT_EQ(d.TrackBarPlayer2->value(), 400);
            d.FormClose();
            EXPECT_EQ(readMusicSettings().cueVolume, 700);
            EXPECT_EQ(readMusicSettings().listVolume, 400);
        }
    }
}

// During Stop's fade a second Stop, or Escape, stops that player at once;
// Escape still fades the other player, which was not fading.
TEST_F(LiveControlsTest, StopOrEscapeDuringStopsFadeStopsAtOnce) {
    struct Case {
        const char* name;
        void (*act)(TfrmMusik&);
        bool cue;
        bool otherFades; // the other player got Escape's fade
    };
    const Case cases[] = {
        {"cue Stop twice",
         [](TfrmMusik& d) {
             d.btnStopEroeffnung->click();
             d.btnStopEroeffnung->click();
         },
         true, false},
        {"F9, then the cue's Stop button",
         [](TfrmMusik& d) {
             key(d.ListBox1, Qt::Key_F9);
             d.btnStopEroeffnung->click();
         },
         true, false},
        {"list Stop, then F11",
         [](TfrmMusik& d) {
             d.btnMediaplayer2Stop->click();
             key(d.ListBox1, Qt::Key_F11);
         },
         false, false},
        {"cue Stop, then Escape",
         [](TfrmMusik& d) {
             d.btnStopEroeffnung->click();
             key(d.ListBox1, Qt::Key_Escape);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = liveDesk(QByteArray(kFadeOnStop) + "AusblendenAlle=200\r\n");
        startCueAndList(d);
        c.act(d);
        RecordingPlayer& stopped = c.cue ? cuePlayer : listPlayer;
        RecordingPlayer& other = c.cue ? listPlayer : cuePlayer;
        EXPECT_EQ(stopped.rampTarget(), -1);
        EXPECT_FALSE(stopped.isPlaying());
        EXPECT_EQ(stopped.calls.first(), QStringLiteral("rampVolume 0 300"));
        EXPECT_EQ(stopped.calls.count(QStringLiteral("stop")), 1);
        EXPECT_EQ(other.calls,
                  c.otherFades ? QStringList{QStringLiteral("rampVolume 0 200")} : QStringList{});
        if (c.cue)
            expectCues(d, -1);
        else
            expectDisplay(d, nullptr);
        EXPECT_EQ(d.isFadingOut(), c.otherFades);
        ASSERT_TRUE(fadeEnded(d, 1500));
        EXPECT_EQ(stopped.calls.count(QStringLiteral("stop")), 1); // no late second Stop
    }
}

// A command that starts music during Stop's fade wins, as during Escape's:
// the new music plays at its set volume and the fade's Stop never comes.
TEST_F(LiveControlsTest, StopsFadeIsCutShortByACommandThatStartsMusic) {
    TfrmMusik& d = liveDesk(kFadeOnStop);
    startCueAndList(d);
    d.btnStopEroeffnung->click();
    d.btnMediaplayer2Stop->click();
    key(d.ListBox1, Qt::Key_F6);
    key(d.ListBox1, Qt::Key_F12);
    EXPECT_EQ(cuePlayer.rampTarget(), -1);
    EXPECT_EQ(listPlayer.rampTarget(), -1);
    EXPECT_EQ(cuePlayer.volume(), 700);
    EXPECT_EQ(listPlayer.volume(), 400);
    QTest::qWait(600); // past the fade's end
    EXPECT_TRUE(cuePlayer.isPlaying());
    EXPECT_TRUE(listPlayer.isPlaying());
    expectCues(d, 1);
    expectDisplay(d, &d.breakList);
}

// Escape's fade time is the option's; 0 stops at once.
TEST_F(LiveControlsTest, EscapesFadeTimeComesFromTheOptions) {
    struct Case {
        const char* name;
        QByteArray options;
        QStringList calls; // of each player on Escape
    };
    const Case cases[] = {
        {"no section", {}, {QStringLiteral("rampVolume 0 1000")}},
        {"2.5 s", "AusblendenAlle=2500\r\n", {QStringLiteral("rampVolume 0 2500")}},
        {"out of range", "AusblendenAlle=60000\r\n", {QStringLiteral("rampVolume 0 1000")}},
        {"no fade", "AusblendenAlle=0\r\n", {QStringLiteral("stop")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMusik& d = liveDesk(c.options);
        startCueAndList(d);
        key(d.ListBox1, Qt::Key_Escape);
        EXPECT_EQ(cuePlayer.calls.mid(0, 1), c.calls);
        EXPECT_EQ(listPlayer.calls, c.calls);
        d.stopAll(0); // what still fades stops at once, for the next case
        expectCues(d, -1);
        expectDisplay(d, nullptr);
    }
}

// Each key gives its button's command; keys with Ctrl or Alt, and a release
// whose press the desk did not receive, give nothing.
TEST_F(LiveControlsTest, KeysOfTheDeskGiveTheCommandsOfTheirButtons) {
    TfrmMusik& d = liveDesk();
    const int cueKeys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    for (int cue = 0; cue < kCueCount; ++cue) {
        key(d.edtEinritt, cueKeys[cue]);
        expectCues(d, cue);
        EXPECT_TRUE(QFileInfo::exists(cueCopy(cue)));
        EXPECT_EQ(cuePlayer.fileName(), cueCopy(cue));
    }
    key(d.edtEinritt, Qt::Key_F9);
    expectCues(d, -1);
    EXPECT_FALSE(QFileInfo::exists(cueCopy(3)));

    key(d.ListBox1, Qt::Key_F11);
    expectDisplay(d, &d.backgroundList);
    key(d.ListBox1, Qt::Key_F12);
    expectDisplay(d, &d.breakList);
    EXPECT_EQ(listPlayer.fileName(), breakMusic[0]);
    key(d.ListBox1, Qt::Key_F12);
    expectDisplay(d, nullptr);

    key(d.ListBox1, Qt::Key_F5, Qt::ControlModifier);
    key(d.ListBox1, Qt::Key_F11, Qt::AltModifier);
    send(d.ListBox1, QEvent::KeyRelease, Qt::Key_F5);     // pressed elsewhere
    send(d.ListBox1, QEvent::KeyRelease, Qt::Key_Escape); // e.g. closed a dialog
    expectCues(d, -1);
    expectDisplay(d, nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
}

// With a door set, the desk's keys give their commands through it and act
// nowhere else; keys that are no command of the desk do not reach it.
TEST_F(LiveControlsTest, KeysOfTheDeskGoThroughTheDoorWhenOneIsSet) {
    TfrmMusik& d = liveDesk();
    std::vector<LiveCommand> given;
    d.giveCommand = [&given](LiveCommand command) { given.push_back(command); };
    key(d.edtEinritt, Qt::Key_F5);
    key(d.ListBox1, Qt::Key_F11);
    key(d.ListBox1, Qt::Key_Escape);
    key(d.ListBox1, Qt::Key_F5, Qt::ControlModifier);
    key(d.ListBox1, Qt::Key_F10);
    EXPECT_EQ(given, (std::vector{LiveCommand::PlayCue1, LiveCommand::ToggleBackgroundList,
                                  LiveCommand::StopAll}));
    expectCues(d, -1);
    expectDisplay(d, nullptr);
}

// The buttons that play and stop, and a double-click on a cue's field, give
// their commands through the same door as the keys.
TEST_F(LiveControlsTest, ButtonsOfTheDeskGoThroughTheDoorWhenOneIsSet) {
    TfrmMusik& d = liveDesk();
    std::vector<LiveCommand> given;
    d.giveCommand = [&given](LiveCommand command) { given.push_back(command); };
    const std::pair<QAbstractButton*, LiveCommand> buttons[] = {
        {d.btnPlayEroeffnung, LiveCommand::PlayCue1},
        {d.btnPlayEinritt, LiveCommand::PlayCue2},
        {d.btnPlaySieger, LiveCommand::PlayCue3},
        {d.btnPlayEhrenrunde, LiveCommand::PlayCue4},
        {d.btnStopEroeffnung, LiveCommand::StopCue},
        {d.btnStopEhrenrunde, LiveCommand::StopCue},
        {d.btnMediaPlayer2Start, LiveCommand::StartBackgroundList},
        {d.btnMediaPlayer2PausenMusikStart, LiveCommand::StartBreakList},
        {d.btnMediaplayer2Stop, LiveCommand::StopList},
        {d.btnMediaPlayer2PausenMusikStop, LiveCommand::StopList},
    };
    for (const auto& [button, command] : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        button->setEnabled(true);
        given.clear();
        button->click();
        EXPECT_EQ(given, std::vector{command});
    }
    given.clear();
    for (CueControls& cue : d.cues)
        QTest::mouseDClick(cue.edit, Qt::LeftButton);
    EXPECT_EQ(given, (std::vector{LiveCommand::RestartCue1, LiveCommand::RestartCue2,
                                  LiveCommand::RestartCue3, LiveCommand::RestartCue4}));
    EXPECT_TRUE(cuePlayer.calls.empty());
    EXPECT_TRUE(listPlayer.calls.empty());
}

// Without a door, the commands only buttons give act as their buttons.
TEST_F(LiveControlsTest, CommandsOfTheButtonsActAsTheButtons) {
    TfrmMusik& d = liveDesk();
    d.runLiveCommand(LiveCommand::PlayCue2);
    expectCues(d, 1);
    d.runLiveCommand(LiveCommand::RestartCue4);
    expectCues(d, 3);
    EXPECT_EQ(cuePlayer.fileName(), cueCopy(3));
    selectEntry(d.ListBox2, 1);
    d.runLiveCommand(LiveCommand::StartBreakList);
    expectDisplay(d, &d.breakList);
    EXPECT_EQ(listPlayer.fileName(), breakMusic[1]);
    d.runLiveCommand(LiveCommand::StopList);
    expectDisplay(d, nullptr);
    selectEntry(d.ListBox1, 0);
    d.runLiveCommand(LiveCommand::StartBackgroundList);
    expectDisplay(d, &d.backgroundList);
    EXPECT_EQ(listPlayer.fileName(), background[0]);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A cue started by its key fails as its Play button does: the error box.
TEST_F(LiveControlsTest, ACueKeyReportsAFailureAsThePlayButton) {
    TfrmMusik& d = liveDesk();
    cuePlayer.failOpen(cueCopy(2));
    key(d.ListBox1, Qt::Key_F7);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, notPlayable(d.CuePath[2]).text);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Trelvan-Control"));
    expectCues(d, -1);
}

// Under an announcement (and, with its option, a cue) the list's music is
// lowered by the options' decibels with a short ramp and raised again
// afterwards; the volume bar and the stored volume never move, a list that
// fades out to its Stop is not raised again, and without the options nothing
// changes.
TEST_F(LiveControlsTest, MusicIsLoweredUnderAnnouncementsAndCuesWithTheOptions) {
    const int lowered = volumeLoweredBy(400, 12);
    {
        SCOPED_TRACE("options off");
        TfrmMusik& d = liveDesk();
        selectEntry(d.ListBox1, 0);
        d.btnMediaPlayer2Start->click();
        d.btnPlayEroeffnung->click();
        listPlayer.calls.clear();
        d.announcementPlays(true);
        d.announcementPlays(false);
        EXPECT_TRUE(listPlayer.calls.isEmpty());
    }
    TfrmMusik& d = liveDesk("AbsenkenBeiAnsage=1\r\nAbsenkenBeiEinzeltitel=1\r\n");
    selectEntry(d.ListBox1, 0);
    d.btnMediaPlayer2Start->click();
    listPlayer.calls.clear();

    d.announcementPlays(true);
    EXPECT_EQ(listPlayer.rampTarget(), lowered);
    EXPECT_EQ(d.listVolume(), lowered);
    d.announcementPlays(false);
    EXPECT_EQ(listPlayer.rampTarget(), 400);
    EXPECT_EQ(listPlayer.calls, (QStringList{QStringLiteral("rampVolume %1 150").arg(lowered),
                                             QStringLiteral("rampVolume 400 400")}));

    // A cue holds the music down until it ends; an announcement over the cue
    // ending first does not raise it.
    d.btnPlayEroeffnung->click();
    EXPECT_EQ(listPlayer.rampTarget(), lowered);
    d.announcementPlays(true);
    d.announcementPlays(false);
    EXPECT_EQ(listPlayer.rampTarget(), lowered);
    // The next song of the list starts lowered too.
    listPlayer.finishPlay();
    EXPECT_EQ(listPlayer.volume(), lowered);
    cuePlayer.finishPlay();
    EXPECT_EQ(listPlayer.rampTarget(), 400);
    EXPECT_EQ(d.TrackBarPlayer2->value(), 400);

    // Escape's fade is not undone by a cue that ends during it.
    d.btnPlayEinritt->click();
    d.stopAll();
    listPlayer.calls.clear();
    cuePlayer.finishPlay();
    EXPECT_TRUE(listPlayer.calls.isEmpty());
    EXPECT_EQ(listPlayer.rampTarget(), 0);
    ASSERT_TRUE(fadeEnded(d, 3000));
    EXPECT_TRUE(folder.read(QStringLiteral("trelvan-control.INI")).contains("Volumen2=400"));
}

} // namespace
} // namespace trelvan::test
