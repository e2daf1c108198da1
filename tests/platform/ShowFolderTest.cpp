// The show folder: where the program starts, the home show folder with its
// copy of the demo, the remembered choice, stored paths of a show that moved,
// and a test's media in any letter case.
#include "platform/show/AnyCaseLookup.h"
#include "platform/show/DemoShow.h"
#include "platform/show/MissingEntries.h"
#include "platform/show/ProgramFolder.h"
#include "platform/show/StartFolder.h"
#include "platform/show/StoredPaths.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace trelvan {
namespace {

using test::TempProgramFolder;

// A file that cannot be opened gives an empty array, so a missing file compares like an empty one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A place with a portable installation (a writable folder with the
// executable), an installed one (bin/ beside share/trelvan-control), a chosen
// show folder and a home.
class StartPlacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        places.makeFolder("portable");
        places.makeFolder("usr/bin");
        places.makeFolder("usr/share/trelvan-control");
        places.makeFolder("chosen");
        places.makeFolder("home");
    }
    // Paths come back without a trailing slash, while the chosen start folder is given with one in
    // every case below, hence the slash added to each expected value.
    QString at(const QString& relative) const { return places.file(relative); }

    TempProgramFolder places;
};

TEST_F(StartPlacesTest, StartFolderFollowsArgumentChoiceAndInstallation) {
    struct Case {
        const char* what;
        QStringList arguments;
        QString executableFolder;
        QString chosen;
        QString expected;
    };
    // The home show folder is the home folder passed in the second field with Trelvan-Control/
    // added, and it is never made here: the chooser only names it.
    const QString homeShow = at("home/Trelvan-Control/");
    // other is never made, yet --folder still picks it, while the remembered choice gone is passed
    // over for being missing. A given folder is taken as it stands, a remembered one only if it
    // exists.
    const Case cases[] = {
        {"--folder wins over everything",
         {"p", "--folder", at("other")},
         at("usr/bin"),
         at("chosen"),
         at("other/")},
        {"--folder=DIR too", {"p", "--folder=" + at("other")}, at("portable"), "", at("other/")},
        {"the folder chosen last", {"p"}, at("usr/bin"), at("chosen"), at("chosen/")},
        {"a chosen folder that is gone is passed over",
         {"p"},
         at("portable"),
         at("gone"),
         at("portable/")},
        {"a portable installation keeps its own folder",
         {"p"},
         at("portable"),
         "",
         at("portable/")},
        {"an installed program uses the home show folder", {"p"}, at("usr/bin"), "", homeShow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument holds the executable's folder, the home folder and the remembered
        // choice, in that order; an empty choice means none was remembered.
        EXPECT_EQ(chooseStartFolder(c.arguments, {c.executableFolder, at("home"), c.chosen}),
                  c.expected);
    }
}

// Only where the user may not write; root may write everywhere.
TEST_F(StartPlacesTest, AnUnwritableExecutableFolderGivesTheHomeShowFolder) {
    places.makeFolder("readonly");
    QFile::setPermissions(at("readonly"), QFile::ReadOwner | QFile::ExeOwner);
    // If the folder is still writable after its write bit is dropped, this process may write
    // anywhere, and the case cannot be shown.
    if (QFileInfo(at("readonly")).isWritable())
        GTEST_SKIP() << "the user may write everywhere";
    EXPECT_EQ(chooseStartFolder({"p"}, {at("readonly"), at("home"), ""}),
              at("home/Trelvan-Control/"));
}

// A show folder that takes no files is named at the start with what it means;
// the permission bits decide, also for a user the system would let write.
TEST_F(StartPlacesTest, AShowFolderThatTakesNoFilesIsToldAtTheStart) {
    struct Case {
        const char* what;
        QFile::Permissions permissions;
        bool told;
    };
    const Case cases[] = {
        {"writable", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, false},
        {"read-only", QFile::ReadOwner | QFile::ExeOwner, true},
    };
    places.makeFolder("show");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::setPermissions(at("show"), c.permissions);
        // The message is taken first and the folder made writable again at once, so a failing
        // ASSERT_EQ, which leaves the test, still leaves it writable for the next case and for the
        // temporary folder's removal.
        const std::optional<QString> message = readOnlyShowFolderMessage(at("show/"));
        QFile::setPermissions(at("show"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(message.has_value(), c.told);
        if (!message)
            continue;
        EXPECT_TRUE(message->startsWith("Im Show-Ordner " + at("show/") +
                                        " kann nicht geschrieben werden."))
            << message->toStdString();
        EXPECT_TRUE(message->contains("Einzeltitel und Listen können dort nicht gespielt werden"));
        EXPECT_TRUE(message->contains("„Datei / Show-Ordner öffnen…“"));
    }
}

// The demo as the build makes it: its settings and lists name the folder it
// was made in.
void writeDemo(const TempProgramFolder& places, const QString& relative) {
    // The made-in folder is a fixed path unlike any place under the temporary folder, so the copy
    // test can tell whether each stored occurrence was rewritten; lines end in CR LF as in the
    // settings files.
    const QByteArray madeIn = "/build/demo-show/";
    places.write(relative + "/trelvan-control.INI",
                 "[Einstellungen]\r\naExePath=" + madeIn + "\r\n[Musik]\r\nSieger=" + madeIn +
                     "Musik/sieger.mp3\r\nHintergrundFileName=" + madeIn + "hintergrund.ls\r\n");
    places.write(relative + "/hintergrund.ls", madeIn + "Musik/a.mp3\r\n");
    places.write(relative + "/Musik/a.mp3", "mp3");
    places.write(relative + "/Dressur E/E5/E5.rtf", "1\tEinreiten");
}

TEST_F(StartPlacesTest, HomeShowFolderIsACopyOfTheFirstDemoFoundNamingItsOwnFiles) {
    writeDemo(places, "usr/share/trelvan-control/demo-show");
    // Both demos are written with the same content, so the checks below hold whichever candidate
    // is taken.
    writeDemo(places, "build/demo-show");
    const QString show = at("home/Trelvan-Control/");
    // No message means the folder was made and filled.
    EXPECT_EQ(prepareShowFolder(show, demoShowCandidates(at("usr/bin"))), std::nullopt);

    EXPECT_TRUE(QFileInfo::exists(show + "Dressur E/E5/E5.rtf"));
    EXPECT_EQ(readAll(show + "Musik/a.mp3"), "mp3");
    // The list's stored path now points into the new folder: the prefix /build/demo-show/ is
    // replaced by the show folder's path and the CR LF kept.
    EXPECT_EQ(readAll(show + "hintergrund.ls"), (show + "Musik/a.mp3\r\n").toUtf8());
    const QByteArray settings = readAll(show + "trelvan-control.INI");
    EXPECT_TRUE(settings.contains(("aExePath=" + show + "\r\n").toUtf8())) << settings.data();
    EXPECT_TRUE(settings.contains(("Sieger=" + show + "Musik/sieger.mp3").toUtf8()));
    EXPECT_FALSE(settings.contains("/build/demo-show/"));
    // No staging folder named .neu is left beside the show folder after the copy.
    EXPECT_FALSE(QFileInfo::exists(at("home/Trelvan-Control.neu")));

    // An existing show folder is the operator's: never copied over.
    places.write("home/Trelvan-Control/hintergrund.ls", "eigene Liste");
    // The folder now exists, so the second call answers with no message and leaves the operator's
    // own list as it is.
    EXPECT_EQ(prepareShowFolder(show, demoShowCandidates(at("usr/bin"))), std::nullopt);
    EXPECT_EQ(readAll(show + "hintergrund.ls"), "eigene Liste");
}

TEST_F(StartPlacesTest, HomeShowFolderWithoutDemoIsEmptyAndAFileInItsWayIsReported) {
    // With no demo among the candidates the folder is still made, only empty, and that is no
    // error.
    EXPECT_EQ(prepareShowFolder(at("home/Leer/"), demoShowCandidates(at("usr/bin"))), std::nullopt);
    EXPECT_TRUE(QDir(at("home/Leer")).isEmpty());

    places.write("home/Datei", "");
    // A plain file already at the folder's path blocks it; the answer is the message naming that
    // path with its trailing slash.
    EXPECT_EQ(prepareShowFolder(at("home/Datei/"), {}),
              "Der Show-Ordner " + at("home/Datei/") + " kann nicht angelegt werden.");
}

TEST(ChosenShowFolderTest, TheChoiceIsRememberedInTheConfigurationFolder) {
    // Test mode points QStandardPaths at test locations, so the user's real configuration is not
    // touched. The file is removed before and after, so each run starts with no choice.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(chosenShowFolderFile());
    // With no file, the remembered choice is the empty string.
    EXPECT_EQ(chosenShowFolder(), "");
    rememberChosenShowFolder("/srv/Turnier Ostern/");
    EXPECT_EQ(chosenShowFolder(), "/srv/Turnier Ostern/");
    EXPECT_TRUE(chosenShowFolderFile().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    QFile::remove(chosenShowFolderFile());
    QStandardPaths::setTestModeEnabled(false);
}

// A show made in /old/show/ or C:\Shows\Turnier\ and now in a new folder.
class MovedShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        show.write("Musik/Fanfare.mp3", "");
        // Two names that differ only in letter case, so a lookup can show that the exact name wins
        // over the other spelling.
        show.write("Musik/fanfare.mp3", "");
        show.write("Musik/Einritt.mp3", "");
        show.write("Sub/Deep/x.wav", "");
        show.write("hintergrund.ls", "");
        // Only Dressur E/e5 exists, with a lower-case e5, for the test folder lookups below.
        show.makeFolder("Dressur E/e5");
        elsewhere.write("Musik/Fanfare.mp3", "");
        // The count and list of missing entries are global; clearing them before and after keeps
        // one test's entries out of another's.
        resetMissingEntries();
    }
    void TearDown() override { resetMissingEntries(); }

    TempProgramFolder elsewhere; // a stored path that still exists
    TempProgramFolder show;      // installed last: the program folder
};

TEST_F(MovedShowTest, StoredPathsAreFoundInTheCurrentShowFolder) {
    struct Case {
        const char* what;
        QString stored;
        QString madeIn;
        std::optional<QString> found; // relative to the show, or absolute
    };
    const Case cases[] = {
        {"an existing stored path is used as it is", elsewhere.file("Musik/Fanfare.mp3"),
         "/old/show/", elsewhere.file("Musik/Fanfare.mp3")},
        {"relative to the folder it was made in", "/old/show/Sub/Deep/x.wav", "/old/show/",
         "Sub/Deep/x.wav"},
        {"Windows path with drive letter", "C:\\Shows\\Turnier\\Sub\\Deep\\x.wav",
         "C:\\Shows\\Turnier\\", "Sub/Deep/x.wav"},
        {"Windows path in other letter case", "c:\\SHOWS\\turnier\\musik\\EINRITT.MP3",
         "C:\\Shows\\Turnier\\", "Musik/Einritt.mp3"},
        {"the exact name wins over one in other case", "/old/show/Musik/fanfare.mp3", "/old/show/",
         "Musik/fanfare.mp3"},
        {"by name in the same sub-folder, made-in folder unknown", "/x/y/Musik/Einritt.mp3", "",
         "Musik/Einritt.mp3"},
        {"by name in the same sub-folder, made-in folder elsewhere", "D:\\Musik\\Einritt.mp3",
         "C:\\Shows\\Turnier\\", "Musik/Einritt.mp3"},
        {"by name directly in the show folder", "/old/place/hintergrund.ls", "/other/",
         "hintergrund.ls"},
        {"relative stored path with backslashes", "Musik\\Einritt.mp3", "", "Musik/Einritt.mp3"},
        {"found nowhere", "/old/show/Musik/Fehlt.mp3", "/old/show/", std::nullopt},
        {"deeper folders are not searched by name", "/x/Deep/x.wav", "", std::nullopt},
        {"empty", "", "/old/show/", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Relative expectations become absolute paths under the show folder; an absolute one, such
        // as the path still there elsewhere, is compared as given.
        const std::optional<QString> expected =
            c.found && !c.found->startsWith('/') ? show.file(*c.found) : c.found;
        EXPECT_EQ(resolveStoredPath(c.stored, c.madeIn, show.path()), expected);
    }
}

TEST_F(MovedShowTest, EntriesFoundNowhereAreCountedAndToldOnce) {
    // A found path comes back in the current show folder, one found nowhere comes back unchanged;
    // an empty path is returned empty and not counted as missing.
    EXPECT_EQ(readablePath("", "/old/show/"), "");
    EXPECT_EQ(readablePath("/old/show/Musik/Einritt.mp3", "/old/show/"),
              show.file("Musik/Einritt.mp3"));
    // A path that was found adds nothing, so there is nothing to tell yet.
    EXPECT_EQ(takeMissingEntriesMessage(), std::nullopt);
    EXPECT_EQ(readablePath("/old/show/a.mp3", "/old/show/"), "/old/show/a.mp3");
    EXPECT_EQ(readableTestFolder("Dressur A/A1/", "/old/show/"), "Dressur A/A1/");
    // A missing file and a missing test folder both count: two entries.
    EXPECT_EQ(missingEntryCount(), 2);
    const std::optional<QString> message = takeMissingEntriesMessage();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->startsWith("2 gespeicherte Einträge der Show")) << message->toStdString();
    EXPECT_TRUE(message->contains(show.path()));
    // Missing entries are listed one per line, in the order they were met.
    EXPECT_TRUE(message->endsWith("\n/old/show/a.mp3\nDressur A/A1/")) << message->toStdString();
    readablePath("/old/show/b.mp3", "/old/show/");
    // Once the message is taken, no further message comes, though another stored path was just
    // found nowhere: it is told once.
    EXPECT_EQ(takeMissingEntriesMessage(), std::nullopt);
}

// The message names what is missing, so the operator knows what to bring
// back: the first ten stored paths, then how many more.
TEST_F(MovedShowTest, MessageNamesTheFirstTenEntriesFoundNowhere) {
    QStringList stored;
    for (int i = 1; i <= 13; ++i)
        stored << QStringLiteral("/old/show/Lied%1.mp3").arg(i);
    readablePaths(stored, "/old/show/");
    const QString message = takeMissingEntriesMessage().value_or(QString());
    EXPECT_TRUE(message.contains("\n/old/show/Lied1.mp3\n")) << message.toStdString();
    // Thirteen paths are missing: Lied1 to Lied10 are named, then "und 3 weitere" for the other
    // three. Lied1 is matched with newlines on both sides so that Lied10 to Lied13 cannot stand in
    // for it.
    EXPECT_TRUE(message.contains("\n/old/show/Lied10.mp3\nund 3 weitere")) << message.toStdString();
    EXPECT_FALSE(message.contains("Lied11.mp3"));
}

TEST_F(MovedShowTest, ChosenTestFolderIsFoundInAnyLetterCaseAndFromAWindowsPath) {
    EXPECT_EQ(readableTestFolder("Dressur E/e5/", ""), "Dressur E/e5/");
    EXPECT_EQ(readableTestFolder("DRESSUR E/E5/", ""), "Dressur E/e5/");
    // Both the upper-case form and the Windows form, once its made-in prefix is cut, come back in
    // the spelling on disk, Dressur E/e5/, and none counts as missing.
    EXPECT_EQ(readableTestFolder("C:\\Shows\\Turnier\\Dressur E\\E5\\", "C:\\Shows\\Turnier\\"),
              "Dressur E/e5/");
    // Found entries, even in another letter case, add nothing to the count.
    EXPECT_EQ(missingEntryCount(), 0);
}

TEST(TestMediaTest, MediaAndDocumentAreFoundInAnyLetterCaseTheExactNameFirst) {
    TempProgramFolder folder;
    for (const char* name : {"1.WAV", "1.Bmp", "E5.RTF", "2.wav", "2.WAV"})
        folder.write(name, "");
    // 3.bmp is a folder, not a file, so asking for 3.BMP must not land on it.
    folder.makeFolder("3.bmp");
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"1.wav", "1.WAV"}, {"1.bmp", "1.Bmp"}, {"E5.rtf", "E5.RTF"}, {"2.wav", "2.wav"},
        {"2.WAV", "2.WAV"}, {"4.wav", "4.wav"}, {"3.BMP", "3.BMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // A single spelling on disk, such as 1.WAV for 1.wav, is found in any case; where both
        // 2.wav and 2.WAV exist each is found as asked; a name with no file, like 4.wav or 3.BMP,
        // comes back in the folder as asked.
        EXPECT_EQ(fileInFolder(folder.path(), c.asked), folder.file(c.found));
    }
}

} // namespace
} // namespace trelvan
