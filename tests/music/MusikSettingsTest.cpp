// The music desk's settings, the restore of its lists, activation, closing
// and the volumes.
#include "MusikFixture.h"

#include "platform/show/MissingEntries.h"
#include "settings/Settings.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

namespace trelvan::test {
namespace {

using MusikSettingsTest = MusikFixture;

// Row texts are collected in order, empty rows included, so a blank line in a working file shows
// up as an empty string.
QStringList entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// With no settings file, the desk is built and activated with empty cue paths, the default volumes
// and both lists holding only the hint entry.
TEST_F(MusikSettingsTest, FirstStartWithoutSettingsFile) {
    TfrmMusik& d = makeDesk();
    d.FormActivate();
    for (const CueControls& cue : d.cues)
        EXPECT_TRUE(cue.edit->text().isEmpty());
    // 100 is the default position of both bars when no volume is stored.
    EXPECT_EQ(d.TrackBarPlayer1->value(), 100);
    EXPECT_EQ(d.TrackBarPlayer2->value(), 100);
    // A list without a working file keeps the hint entry, has no current row (-1) and shows "Ges.:
    // 0".
    for (const ListControls* list : {&d.backgroundList, &d.breakList}) {
        EXPECT_EQ(entries(list->list), QStringList{TfrmMusik::hintEntry()});
        EXPECT_EQ(list->list->currentRow(), -1);
        EXPECT_EQ(list->count->text(), QStringLiteral("Ges.: 0"));
    }
    // No list is playing and none is active after the first start.
    EXPECT_FALSE(d.ListPlaying);
    EXPECT_EQ(d.ActiveList, nullptr);
    // The volume handler ran for the position 0 -> 100, with no device to reach.
    EXPECT_EQ(cuePlayer.calls, QStringList{QStringLiteral("setVolume 100")});
    EXPECT_EQ(listPlayer.calls, QStringList{QStringLiteral("setVolume 100")});
    EXPECT_EQ(cuePlayer.volume(), -1);
    EXPECT_FALSE(QFileInfo::exists(folder.settingsFile())); // reading writes nothing
}

// Each case stores the same text for both volumes and builds a new desk: "5000" clamps to 1000,
// "abc" and the empty text give the default 100, "0x3E8" is read as hex 1000, and "-7" clamps to
// 0.
TEST_F(MusikSettingsTest, StoredVolumesAreClampedAndWrittenBackClamped) {
    struct Case {
        QByteArray stored;
        int position;
        // The calls each player recorded while that case's desk was built.
        QStringList handlerCalls; // at construction
    };
    const Case cases[] = {
        {"5000", 1000, {QStringLiteral("setVolume 1000")}},
        {"abc", 100, {QStringLiteral("setVolume 100")}},
        {"", 100, {QStringLiteral("setVolume 100")}},
        {"0x3E8", 1000, {QStringLiteral("setVolume 1000")}},
        {"-7", 0, {}}, // clamped to the position it already has
        {"0", 0, {}},
        {"640", 640, {QStringLiteral("setVolume 640")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.constData());
        // The recorded calls are cleared each round so a case sees only those of its own desk.
        cuePlayer.calls.clear();
        listPlayer.calls.clear();
        writeMusicSection("Volumen1=" + c.stored + "\r\nVolumen2=" + c.stored + "\r\n");
        TfrmMusik& d = makeDesk();
        EXPECT_EQ(d.TrackBarPlayer1->value(), c.position);
        EXPECT_EQ(d.TrackBarPlayer2->value(), c.position);
        EXPECT_EQ(cuePlayer.calls, c.handlerCalls);
        EXPECT_EQ(listPlayer.calls, c.handlerCalls);
        // Saving writes the clamped bar positions back, not the stored text: "5000" returns as
        // 1000.
        d.SaveMusicSettings();
        const MusicSettings saved = readMusicSettings();
        EXPECT_EQ(saved.cueVolume, c.position);
        EXPECT_EQ(saved.listVolume, c.position);
    }
}

// Each key, with its value where one is set, must appear in the settings file after the previous
// one, so Volumen2 has to come before Volumen1.
TEST_F(MusikSettingsTest, SaveWritesAllEightKeysInOrder) {
    TfrmMusik& d = makeDesk();
    d.CuePath[2] = QStringLiteral("/shows/fanfare.mp3");
    d.TrackBarPlayer1->setValue(300);
    d.TrackBarPlayer2->setValue(750);
    d.BackgroundListFile = QStringLiteral("/old/place/hintergrund.ls");
    d.SaveMusicSettings();
    const QByteArray text = folder.read(QStringLiteral("trelvan-control.INI"));
    const QStringList keys = {"Eroeffnung=",
                              "Einritt=",
                              "Sieger=/shows/fanfare.mp3",
                              "Ehrenrunde=",
                              "Volumen2=750",
                              "Volumen1=300",
                              "HintergrundFileName=/old/place/hintergrund.ls",
                              "PausenFileName="};
    // Starting at -1 lets the first key sit at offset 0.
    qsizetype last = -1;
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        // indexOf finds the first occurrence; because the searched text carries the value, a wrong
        // value fails as a missing key.
        const qsizetype at = text.indexOf(key.toUtf8());
        ASSERT_GE(at, 0);
        EXPECT_GT(at, last);
        last = at;
    }
}

// Quitting with the desk open or hidden keeps the volumes and the list files:
// the program saves after its message loop, and a new desk takes them up.
TEST_F(MusikSettingsTest, SavedVolumeAndListFileAreRestoredByTheNextDesk) {
    // A working list with two CRLF lines for the next desk to restore.
    folder.write(QStringLiteral("hintergrund.ls"), "/music/a.mp3\r\n/music/b.mp3\r\n");
    {
        TfrmMusik& d = makeDesk();
        d.show();
        d.TrackBarPlayer2->setValue(640);
        d.TrackBarPlayer1->setValue(20);
        // Only the name is set here; the file's contents are read by the next desk.
        d.BackgroundListFile = folder.file(QStringLiteral("hintergrund.ls"));
        d.hide();
        // Hidden, then saved, as the program does after its message loop ends.
        d.SaveMusicSettings();
    }
    // The settings are taken up at construction; no activation is needed for volumes and lists.
    TfrmMusik& next = makeDesk();
    EXPECT_EQ(next.TrackBarPlayer2->value(), 640);
    EXPECT_EQ(next.TrackBarPlayer1->value(), 20);
    EXPECT_EQ(next.BackgroundListFile, folder.file(QStringLiteral("hintergrund.ls")));
    EXPECT_EQ(entries(next.ListBox1),
              (QStringList{QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3")}));
    // A restored list selects its first row and counts in "N Songs" form.
    EXPECT_EQ(next.ListBox1->currentRow(), 0);
    EXPECT_EQ(next.Label16->text(), QStringLiteral("2 Songs"));
}

TEST_F(MusikSettingsTest, ListsAreRestoredFromTheirWorkingFiles) {
    // The middle blank line and the last line without a line end both become entries, giving three
    // rows.
    folder.write(QStringLiteral("hintergrund.ls"), "/m/one.mp3\r\n\r\n/m/three.mp3");
    folder.write(QStringLiteral("pausen.ls"), "");
    writeMusicSection("HintergrundFileName=" + folder.file("hintergrund.ls").toUtf8() +
                      "\r\nPausenFileName=" + folder.file("pausen.ls").toUtf8() + "\r\n");
    TfrmMusik& d = makeDesk();
    EXPECT_EQ(entries(d.ListBox1), (QStringList{QStringLiteral("/m/one.mp3"), QString(),
                                                QStringLiteral("/m/three.mp3")}));
    EXPECT_EQ(d.ListBox1->currentRow(), 0);
    EXPECT_EQ(d.Label16->text(), QStringLiteral("3 Songs"));
    // An empty working file gives no rows at all, not the hint entry, and counts "0 Songs", unlike
    // a missing file.
    EXPECT_EQ(d.ListBox2->count(), 0);
    EXPECT_EQ(d.ListBox2->currentRow(), -1);
    EXPECT_EQ(d.Label17->text(), QStringLiteral("0 Songs"));
    EXPECT_TRUE(dialogs.messages.empty());
    // The count label grows to the left: its right edge stays where it was.
    EXPECT_EQ(d.Label16->x() + d.Label16->width(), 548 + 34);
    EXPECT_EQ(d.Label17->x() + d.Label17->width(), 548 + 34);
    // A six-digit count widens the label past 34 while its right edge stays at 582.
    d.showSongCount(d.backgroundList, 123456);
    EXPECT_EQ(d.Label16->text(), QStringLiteral("123456 Songs"));
    EXPECT_EQ(d.Label16->x() + d.Label16->width(), 548 + 34);
    EXPECT_GT(d.Label16->width(), 34);
}

// A working file that does not exist is no error: the hint entry stays, no message is shown and
// the stored name is kept.
TEST_F(MusikSettingsTest, MissingWorkingFileKeepsTheHintEntry) {
    writeMusicSection("PausenFileName=" + folder.file("pausen.ls").toUtf8() + "\r\n");
    TfrmMusik& d = makeDesk();
    EXPECT_EQ(entries(d.ListBox2), QStringList{TfrmMusik::hintEntry()});
    EXPECT_EQ(d.Label17->text(), QStringLiteral("Ges.: 0"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(d.BreakListFile, folder.file(QStringLiteral("pausen.ls")));
}

// An unreadable working file is reported and costs only its own list: the
// desk is built, the other list is restored, and nothing overwrites the file.
TEST_F(MusikSettingsTest, UnreadableWorkingFileIsReportedAndTheDeskGoesOn) {
    // A folder in place of pausen.ls makes that working file unreadable.
    folder.makeFolder(QStringLiteral("pausen.ls"));
    folder.write(QStringLiteral("hintergrund.ls"), "/m/song.mp3\r\n");
    const QString breakFile = folder.file(QStringLiteral("pausen.ls"));
    writeMusicSection("HintergrundFileName=" + folder.file("hintergrund.ls").toUtf8() +
                      "\r\nPausenFileName=" + breakFile.toUtf8() + "\r\n");
    TfrmMusik& d = makeDesk();
    // Only the break list fails, so exactly one error message appears.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(breakFile));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Trelvan-Control"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(entries(d.ListBox2), QStringList{TfrmMusik::hintEntry()});
    EXPECT_EQ(d.Label17->text(), QStringLiteral("Ges.: 0"));
    EXPECT_EQ(entries(d.ListBox1), QStringList{QStringLiteral("/m/song.mp3")});
    EXPECT_EQ(d.Label16->text(), QStringLiteral("1 Songs"));

    // Closing saves the settings, yet the folder is still a folder and the stored name is
    // unchanged.
    d.close();
    EXPECT_TRUE(QFileInfo(breakFile).isDir());
    EXPECT_EQ(readMusicSettings().breakListFile, breakFile);
}

// A working file that would hang the start (a FIFO) or fill the memory (a
// link to /dev/zero) is reported like an unreadable one and left alone.
TEST_F(MusikSettingsTest, WorkingFilesThatAreNoRegularFilesAreReported) {
    // A FIFO would block a reader waiting for a writer, and the link makes the file endless, so
    // both must be refused before reading.
    folder.makeFifo(QStringLiteral("hintergrund.ls"));
    folder.makeLink(QStringLiteral("pausen.ls"), QStringLiteral("/dev/zero"));
    const QString background = folder.file(QStringLiteral("hintergrund.ls"));
    const QString breakFile = folder.file(QStringLiteral("pausen.ls"));
    writeMusicSection("HintergrundFileName=" + background.toUtf8() +
                      "\r\nPausenFileName=" + breakFile.toUtf8() + "\r\n");
    TfrmMusik& d = makeDesk();
    // Both are reported, background first, with the same text as any unreadable file.
    EXPECT_EQ(errorTexts(),
              QStringList({QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(background),
                           QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(breakFile)}));
    EXPECT_EQ(entries(d.ListBox1), QStringList{TfrmMusik::hintEntry()});
    EXPECT_EQ(entries(d.ListBox2), QStringList{TfrmMusik::hintEntry()});
    // The link still points at /dev/zero, so the desk did not replace it.
    EXPECT_EQ(QFileInfo(breakFile).symLinkTarget(), QStringLiteral("/dev/zero"));
}

// Temporary files of working-file writes cut off by a killed program are
// removed when the desk restores its lists; look-alikes stay.
TEST_F(MusikSettingsTest, StaleTemporariesOfTheWorkingFilesAreRemoved) {
    // Removed names are a dot, a working file name, a dot and six letters or digits; a
    // five-character tail, an extra suffix or another base name does not match.
    const QStringList ours = {QStringLiteral(".hintergrund.ls.a1B2c3"),
                              QStringLiteral(".pausen.ls.ZZ9zz9")};
    const QStringList others = {QStringLiteral(".hintergrund.ls.a1B2c"),
                                QStringLiteral(".pausen.ls.ZZ9zz9.bak"),
                                QStringLiteral(".fremd.ls.a1B2c3")};
    for (const QString& name : ours + others)
        folder.write(name, "x");
    // Building the desk alone removes them; no list action is needed.
    makeDesk();
    for (const QString& name : ours)
        EXPECT_FALSE(QFileInfo::exists(folder.file(name))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(QFileInfo::exists(folder.file(name))) << name.toStdString();
}

// Activation fills each cue field with the file name only and starts each cue dialog in the folder
// of its path, trailing slash kept; an empty path gives an empty folder.
TEST_F(MusikSettingsTest, ActivationShowsFileNamesAndStartsDialogsInTheCueFolders) {
    writeMusicSection("Eroeffnung=/shows/open/Fanfare 1.mp3\r\nSieger=/shows/win/sieger.MP3\r\n"
                      "Ehrenrunde=/gone/runde.mp3\r\n");
    TfrmMusik& d = makeDesk();
    EXPECT_TRUE(d.edtEroeffnung->text().isEmpty()); // construction does not fill them
    d.FormActivate();
    EXPECT_EQ(d.edtEroeffnung->text(), QStringLiteral("Fanfare 1.mp3"));
    EXPECT_EQ(d.edtEinritt->text(), QString());
    EXPECT_EQ(d.edtSieferfanfare->text(), QStringLiteral("sieger.MP3"));
    EXPECT_EQ(d.edtEhrenrunde->text(), QStringLiteral("runde.mp3"));
    EXPECT_EQ(d.openDialogEroeffnung.initialFolder, QStringLiteral("/shows/open/"));
    EXPECT_EQ(d.OpenDialogEinritt.initialFolder, QString());
    EXPECT_EQ(d.openDialogsieger.initialFolder, QStringLiteral("/shows/win/"));
    // The folder is taken from the stored path even though that folder does not exist.
    EXPECT_EQ(d.OpenDialogEhrenrunde.initialFolder, QStringLiteral("/gone/"));

    // A path that has gone stays stored and is written back unchanged.
    d.SaveMusicSettings();
    // Index 3 is the Ehrenrunde cue, the fourth in save order.
    EXPECT_EQ(readMusicSettings().cuePaths[3], QStringLiteral("/gone/runde.mp3"));
}

// Closing saves the settings and only hides the desk: the cue song keeps playing, its Stop stays
// enabled and no player call is made.
TEST_F(MusikSettingsTest, ClosingSavesAndOnlyHidesWhileMusicPlays) {
    folder.write(QStringLiteral("song.mp3"), "x");
    writeMusicSection("Einritt=" + folder.file("song.mp3").toUtf8() + "\r\n");
    TfrmMusik& d = makeDesk();
    d.show();
    d.btnPlayEinrittClick();
    d.TrackBarPlayer1->setValue(420);
    // Cleared after the volume change, so only calls made by closing would be recorded.
    cuePlayer.calls.clear();
    EXPECT_TRUE(d.close());
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(cuePlayer.isPlaying());
    EXPECT_TRUE(cuePlayer.calls.isEmpty());
    EXPECT_TRUE(d.btnStopEinritt->isEnabled());
    EXPECT_EQ(readMusicSettings().cueVolume, 420);
}

// With a folder in place of the settings file, saving fails, one error names the file, and the
// close is still accepted.
TEST_F(MusikSettingsTest, FailedSaveAtClosingIsReportedAndTheDeskCloses) {
    folder.makeFolder(QStringLiteral("trelvan-control.INI")); // cannot be written
    TfrmMusik& d = makeDesk();
    d.show();
    EXPECT_TRUE(d.close());
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("In %1 kann nicht geschrieben werden.").arg(folder.settingsFile()));
}

// Each bar reaches only its own player; 2000 is beyond the bar's maximum, so the handler receives
// 1000.
TEST_F(MusikSettingsTest, VolumeBarsReachTheirOwnPlayerOnly) {
    TfrmMusik& d = makeDesk();
    cuePlayer.calls.clear();
    listPlayer.calls.clear();
    d.TrackBarPlayer2->setValue(333);
    EXPECT_EQ(listPlayer.calls, QStringList{QStringLiteral("setVolume 333")});
    EXPECT_TRUE(cuePlayer.calls.isEmpty());
    d.TrackBarPlayer1->setValue(2000);
    EXPECT_EQ(cuePlayer.calls, QStringList{QStringLiteral("setVolume 1000")});
}

// The count text uses "Songs" for 0, 1 and 12 alike.
TEST_F(MusikSettingsTest, SongCountText) {
    TfrmMusik& d = makeDesk();
    EXPECT_EQ(d.SpielZeit1(1), QStringLiteral("1 Songs"));
    EXPECT_EQ(d.SpielZeit1(12), QStringLiteral("12 Songs"));
    EXPECT_EQ(d.SpielZeit1(0), QStringLiteral("0 Songs"));
}

// A show saved on a Windows PC in C:\Shows\Turnier\ and copied here: the
// cues, the working list and its entries are this folder's files, letter case
// aside; what is found nowhere keeps its stored path and is counted once.
TEST_F(MusikSettingsTest, MovedShowPlaysItsOwnFiles) {
    // The missing-entry count is reset before and after, so this test starts at zero and leaves
    // zero behind.
    resetMissingEntries();
    folder.write("Musik/Sieger.mp3", "");
    folder.write("Musik/Lied 1.mp3", "");
    // The first entry differs from the real file only in letter case and is found; Lied 2 exists
    // nowhere.
    folder.write("hintergrund.ls", "C:\\Shows\\Turnier\\MUSIK\\lied 1.mp3\r\n"
                                   "C:\\Shows\\Turnier\\Musik\\Lied 2.mp3\r\n");
    // aExePath gives the folder the show was saved in; stored paths under it are looked up in this
    // folder instead.
    folder.write("trelvan-control.INI",
                 "[Einstellungen]\r\naExePath=C:\\Shows\\Turnier\\\r\n[Musik]\r\n"
                 "Sieger=C:\\Shows\\Turnier\\Musik\\SIEGER.MP3\r\n"
                 "Ehrenrunde=C:\\Shows\\Turnier\\Musik\\Fehlt.mp3\r\n"
                 "HintergrundFileName=C:\\Shows\\Turnier\\hintergrund.ls\r\n");
    TfrmMusik& d = makeDesk();
    // SIEGER.MP3 is matched to Sieger.mp3, letter case aside.
    EXPECT_EQ(d.CuePath[2], folder.file("Musik/Sieger.mp3"));
    // A cue found nowhere keeps its stored Windows path.
    EXPECT_EQ(d.CuePath[3], "C:\\Shows\\Turnier\\Musik\\Fehlt.mp3");
    EXPECT_EQ(d.BackgroundListFile, folder.file("hintergrund.ls"));
    EXPECT_EQ(
        entries(d.backgroundList.list),
        (QStringList{folder.file("Musik/Lied 1.mp3"), "C:\\Shows\\Turnier\\Musik\\Lied 2.mp3"}));
    // Two missing entries: the Fehlt.mp3 cue and the Lied 2 list entry, each counted once.
    EXPECT_EQ(missingEntryCount(), 2);
    // Reading writes nothing.
    EXPECT_TRUE(folder.read("trelvan-control.INI").contains("Sieger=C:\\Shows"));
    resetMissingEntries();
}

} // namespace
} // namespace trelvan::test
