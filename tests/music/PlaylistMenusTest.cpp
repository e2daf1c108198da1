// Saving a list under a name of the operator's, loading one, and the working
// files behind both lists.
#include "ListFixture.h"

#include <QFileInfo>

namespace trelvan::test {
namespace {

using PlaylistMenusTest = ListFixture;

// Three entries, one with a blank in its name, serve as the starting background list; kThreeBytes
// is the same list as it must appear on disk, with CR LF after each entry.
const QStringList kThree = {QStringLiteral("/m/one.mp3"), QStringLiteral("/m/zwei Lieder.mp3"),
                            QStringLiteral("/m/drei.mp3")};
const QByteArray kThreeBytes = "/m/one.mp3\r\n/m/zwei Lieder.mp3\r\n/m/drei.mp3\r\n";

TEST_F(PlaylistMenusTest, SaveAsWritesOnlyTheChosenFile) {
    struct Case {
        const char* name;
        std::optional<QString> answer; // relative to the folder; nullopt = cancel
        QString written;               // the file expected, empty = none
    };
    // Only the chosen file is written: a name without an extension gets .lst appended, any given
    // extension is kept, an existing file is overwritten with no confirmation, and cancelling
    // writes nothing.
    const Case cases[] = {
        {"name without extension gets .lst", QStringLiteral("show"), QStringLiteral("show.lst")},
        {"name with extension stays", QStringLiteral("show.lst"), QStringLiteral("show.lst")},
        {"other extension stays", QStringLiteral("show.txt"), QStringLiteral("show.txt")},
        {"existing file replaced without a question", QStringLiteral("old.lst"),
         QStringLiteral("old.lst")},
        {"cancel", std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh desk for each case with entry 1 selected, so the check that the selection
        // survives the save means something.
        TfrmMusik& d = deskWithLists(kThree, {QStringLiteral("/m/pause.mp3")});
        selectEntry(d.ListBox1, 1);
        folder.write(QStringLiteral("old.lst"), "/an/old/list.mp3\r\n");
        // The working file is captured beforehand to show that Save As never writes to it.
        const QByteArray workingBefore = folder.read(QStringLiteral("hintergrund.ls"));
        dialogs.messages.clear();
        dialogs.fileRequests.clear();
        dialogs.answerSaveFile(c.answer ? std::optional(folder.file(*c.answer)) : std::nullopt);

        d.Listspeichernunter1->trigger();

        // Exactly one save dialog must be shown, opening in the program folder with the German
        // prompt below.
        ASSERT_EQ(dialogs.fileRequests.size(), 1u);
        EXPECT_EQ(dialogs.fileRequests[0].title,
                  QStringLiteral("Liste speichern unter:  Name eingeben ohne Dateiendung"));
        EXPECT_EQ(dialogs.fileRequests[0].initialFolder, folder.path());
        if (!c.written.isEmpty()) {
            EXPECT_EQ(folder.read(c.written), kThreeBytes);
        }
        // No file named plain "show" may appear in any case; the extension is added before
        // anything is written.
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("show"))));
        EXPECT_TRUE(dialogs.messages.empty());
        // Nothing else changes.
        EXPECT_EQ(entries(d.backgroundList), kThree);
        EXPECT_EQ(selected(d.backgroundList), 1);
        EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), workingBefore);
        EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), QByteArray("/m/pause.mp3\r\n"));
        // Saving must not start, stop or otherwise touch the list player.
        EXPECT_TRUE(listPlayer.calls.isEmpty());
    }
}

TEST_F(PlaylistMenusTest, LoadReplacesTheListAndRewritesItsWorkingFile) {
    TfrmMusik& d = deskWithLists({QStringLiteral("/m/bg.mp3")}, {QStringLiteral("/m/old.mp3")});
    // LF line ends, an empty line between, no line end after the last line.
    folder.write(QStringLiteral("show.lst"), "/m/a.mp3\n\n/m/c.mp3");
    // Pointed elsewhere first, so the check below shows that loading resets it to the folder's
    // pausen.ls.
    d.BreakListFile = QStringLiteral("/some/other/place.ls");
    dialogs.answerOpenFile(folder.file(QStringLiteral("show.lst")));

    d.Listeladen2->trigger();

    // The empty middle line stays an entry, so the label counts 3 songs, and the working file is
    // rewritten with CR LF although the source used LF.
    const QStringList loaded = {QStringLiteral("/m/a.mp3"), QString(), QStringLiteral("/m/c.mp3")};
    EXPECT_EQ(entries(d.breakList), loaded);
    EXPECT_EQ(selected(d.breakList), 0);
    EXPECT_EQ(d.Label17->text(), QStringLiteral("3 Songs"));
    EXPECT_EQ(folder.read(QStringLiteral("pausen.ls")), QByteArray("/m/a.mp3\r\n\r\n/m/c.mp3\r\n"));
    EXPECT_EQ(d.BreakListFile, folder.file(QStringLiteral("pausen.ls")));
    // The other list and the chosen file stay as they were.
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), QByteArray("/m/bg.mp3\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("show.lst")), QByteArray("/m/a.mp3\n\n/m/c.mp3"));
    EXPECT_TRUE(listPlayer.calls.isEmpty());

    // Saved and loaded again into the other list: the same entries.
    dialogs.answerSaveFile(folder.file(QStringLiteral("copy")));
    d.Listespeichernunter1->trigger();
    dialogs.answerOpenFile(folder.file(QStringLiteral("copy.lst")));
    d.Listeladen1->trigger();
    EXPECT_EQ(entries(d.backgroundList), loaded);
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")),
              QByteArray("/m/a.mp3\r\n\r\n/m/c.mp3\r\n"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// A list saved on the PC the show was made on: its songs are this folder's
// files where they are found, the others stay as stored.
TEST_F(PlaylistMenusTest, LoadedListOfAMovedShowPlaysThisFoldersFiles) {
    // The stored program path is the Windows folder the show was made in; entries under it are
    // looked up in this folder instead.
    folder.write(QStringLiteral("trelvan-control.INI"),
                 "[Einstellungen]\r\naExePath=C:\\Turnier\\\r\n");
    folder.write(QStringLiteral("Musik/Walzer.mp3"), "");
    TfrmMusik& d = deskWithLists(kThree);
    // The first entry differs from the real file only in letter case (musik, WALZER) yet resolves
    // to it, so the match ignores case; the second has no file here and stays exactly as stored.
    folder.write(QStringLiteral("pause.lst"),
                 "C:\\Turnier\\musik\\WALZER.mp3\r\nC:\\Turnier\\Musik\\Fehlt.mp3\r\n");
    dialogs.answerOpenFile(folder.file(QStringLiteral("pause.lst")));
    d.Listeladen2->trigger();
    EXPECT_EQ(entries(d.breakList), (QStringList{folder.file(QStringLiteral("Musik/Walzer.mp3")),
                                                 QStringLiteral("C:\\Turnier\\Musik\\Fehlt.mp3")}));
}

TEST_F(PlaylistMenusTest, LoadingAnEmptyFileEmptiesTheList) {
    TfrmMusik& d = deskWithLists(kThree);
    folder.write(QStringLiteral("empty.lst"), "");
    dialogs.answerOpenFile(folder.file(QStringLiteral("empty.lst")));
    d.Listeladen1->trigger();
    EXPECT_TRUE(entries(d.backgroundList).isEmpty());
    // With no entries nothing is selected (-1), and the working file is kept as an empty file
    // rather than removed.
    EXPECT_EQ(selected(d.backgroundList), -1);
    EXPECT_EQ(d.Label16->text(), QStringLiteral("0 Songs"));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("hintergrund.ls"))));
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), QByteArray());
}

TEST_F(PlaylistMenusTest, CancelledLoadChangesNothing) {
    TfrmMusik& d = deskWithLists(kThree);
    // A cancelled dialog returns no path; the list, its working file and the message log all stay
    // unchanged.
    dialogs.answerOpenFile(std::nullopt);
    d.Listeladen1->trigger();
    EXPECT_EQ(entries(d.backgroundList), kThree);
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), kThreeBytes);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PlaylistMenusTest, AFileThatCannotBeReadLeavesTheListAsItWas) {
    TfrmMusik& d = deskWithLists(kThree);
    const QString gone = folder.file(QStringLiteral("gone.lst"));
    dialogs.answerOpenFile(gone);
    d.Listeladen1->trigger();
    EXPECT_EQ(entries(d.backgroundList), kThree);
    EXPECT_EQ(d.Label16->text(), QStringLiteral("3 Songs"));
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), kThreeBytes);
    // The message shown adds a full stop to the exception text checked in the file tests and
    // appears under the program caption.
    EXPECT_EQ(errorTexts(),
              QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(gone)});
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Trelvan-Control"));
}

// A working file that cannot be written is reported; the list on screen keeps
// what the operator did, and the steps after the write are left out.
TEST_F(PlaylistMenusTest, AWorkingFileThatCannotBeWrittenIsReportedAndTheListKeepsItsEntries) {
    TfrmMusik& d = deskWithLists(kThree, {QStringLiteral("/m/p.mp3")});
    // Replacing pausen.ls with a folder of that name makes every later write of the break list's
    // working file fail.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("pausen.ls"))));
    folder.makeFolder(QStringLiteral("pausen.ls"));
    const QString working = folder.file(QStringLiteral("pausen.ls"));
    const QString failure = QStringLiteral("Datei %1 kann nicht erstellt werden.").arg(working);

    folder.write(QStringLiteral("show.lst"), kThreeBytes);
    dialogs.answerOpenFile(folder.file(QStringLiteral("show.lst")));
    d.Listeladen2->trigger();
    EXPECT_EQ(entries(d.breakList), kThree);
    // Still the count of the one song from before the load, because the label update comes after
    // the failed write and is skipped.
    EXPECT_EQ(d.Label17->text(), QStringLiteral("1 Songs")); // left out after the failure
    EXPECT_EQ(d.BreakListFile, working);
    EXPECT_EQ(errorTexts(), QStringList{failure});

    // Adding a file runs into the same failed write: the entry is still appended and the same
    // error is reported a second time.
    dialogs.answerOpenFiles({QStringLiteral("/m/four.mp3")});
    d.anPlayList2anfgen->trigger();
    EXPECT_EQ(entries(d.breakList), kThree + QStringList{QStringLiteral("/m/four.mp3")});
    EXPECT_EQ(errorTexts(), (QStringList{failure, failure}));
    // The folder in the way is never replaced by a file.
    EXPECT_TRUE(QFileInfo(working).isDir());
    // The other list is not concerned.
    EXPECT_EQ(folder.read(QStringLiteral("hintergrund.ls")), kThreeBytes);
}

TEST_F(PlaylistMenusTest, SaveAsToAnUnwritablePlaceIsReported) {
    TfrmMusik& d = deskWithLists(kThree);
    // A folder under the chosen name makes the save fail; the error names that path and the list
    // keeps its entries.
    folder.makeFolder(QStringLiteral("taken.lst"));
    dialogs.answerSaveFile(folder.file(QStringLiteral("taken.lst")));
    d.Listspeichernunter1->trigger();
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Datei %1 kann nicht erstellt werden.")
                                            .arg(folder.file(QStringLiteral("taken.lst")))});
    EXPECT_EQ(entries(d.backgroundList), kThree);
}

} // namespace
} // namespace trelvan::test
