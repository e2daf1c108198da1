/*
 * Checks the chosen test, the music settings and the cue trims in the shared settings file. It
 * covers how each reader treats missing, foreign-case, quoted and malformed values, and how each
 * writer merges its section into a file already there. Every test runs in its own
 * TempProgramFolder. The last test shows that a failed music write leaves the file as it was, or
 * absent.
 */
#include "settings/Settings.h"

#include "platform/errors/Exceptions.h"
#include "support/TempProgramFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace trelvan {
namespace {

using test::TempProgramFolder;

TEST(SettingsTest, ChosenTestFromFile) {
    struct Case {
        const char* name;
        QByteArray file; // empty: no settings file
        ChosenTest expected;
    };
    // Expected values give folder path, test name and made-in folder in that order. Section names
    // match in any case, backslashes in aAufgabePath become slashes while aExePath is kept as
    // stored, and both double and single quotes are stripped.
    const Case cases[] = {
        {"no file", {}, {"", "", ""}},
        {"stored",
         "[Einstellungen]\r\naExePath=/srv/show/\r\naAufgabePath=Gruppe A/A5/\r\naAufgabe=A5\r\n",
         {"Gruppe A/A5/", "A5", "/srv/show/"}},
        {"from Windows",
         "[einstellungen]\r\naExePath=C:\\Show\\\r\naAufgabePath=Gruppe A\\A5\\\r\naAufgabe=A5\r\n",
         {"Gruppe A/A5/", "A5", "C:\\Show\\"}},
        {"only the name", "[Einstellungen]\r\naAufgabe=A5\r\n", {"", "A5", ""}},
        {"quoted by hand",
         "[Einstellungen]\r\naAufgabePath=\"Dressur E\\E5\\\"\r\naAufgabe='E5'\r\n",
         {"Dressur E/E5/", "E5", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        if (!c.file.isEmpty())
            folder.write("trelvan-control.INI", c.file);
        const ChosenTest test = readChosenTest();
        EXPECT_EQ(test.testFolderPath, c.expected.testFolderPath);
        EXPECT_EQ(test.testName, c.expected.testName);
        // The folder the show was stored in, as stored: it tells where moved paths lay.
        EXPECT_EQ(test.madeInFolder, c.expected.madeInFolder);
    }
}

TEST(SettingsTest, WriteChosenTestKeepsOtherSectionAndKeyOrder) {
    TempProgramFolder folder;
    folder.write("trelvan-control.INI", "[Musik]\r\nSieger=/s.mp3\r\n");
    // The second call overwrites the same keys instead of adding a second section.
    writeChosenTest(folder.path(), "Gruppe/A5/", "A5");
    writeChosenTest(folder.path(), "Gruppe/L1/", "L1");
    // A section appended to an existing file follows a blank line, and the folder path is stored
    // as UTF-8 bytes.
    EXPECT_EQ(folder.read("trelvan-control.INI"),
              "[Musik]\r\nSieger=/s.mp3\r\n\r\n[Einstellungen]\r\naExePath=" +
                  folder.path().toUtf8() + "\r\naAufgabePath=Gruppe/L1/\r\naAufgabe=L1\r\n");
    EXPECT_EQ(readChosenTest().testName, "L1");
}

TEST(SettingsTest, MusicSettingsDefaultsAndStoredValues) {
    struct Case {
        const char* name;
        QByteArray file;
        int listVolume;
        int cueVolume;
    };
    // Volumen2 feeds listVolume and Volumen1 feeds cueVolume, each defaulting to 100. Values are
    // not clamped, quotes are stripped first, a 0x prefix is read as hexadecimal (0x3E8 gives
    // 1000), and letters or an empty value give the default.
    const Case cases[] = {
        {"no file", {}, 100, 100},
        {"stored as is, not clamped", "[Musik]\r\nVolumen2=0\r\nvolumen1=5000\r\n", 0, 5000},
        {"hex and letters", "[Musik]\r\nVolumen2=0x3E8\r\nVolumen1=laut\r\n", 1000, 100},
        {"empty", "[Musik]\r\nVolumen2=\r\nVolumen1=\r\n", 100, 100},
        {"quoted by hand", "[Musik]\r\nVolumen2=\"300\"\r\nVolumen1='0x3E8'\r\n", 300, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        if (!c.file.isEmpty())
            folder.write("trelvan-control.INI", c.file);
        const MusicSettings settings = readMusicSettings();
        EXPECT_EQ(settings.listVolume, c.listVolume);
        EXPECT_EQ(settings.cueVolume, c.cueVolume);
        // No cue keys appear in any case, so each cue path must come back as an empty string.
        EXPECT_EQ(settings.cuePaths, (std::array<QString, 4>{"", "", "", ""}));
        EXPECT_EQ(settings.backgroundListFile, "");
    }
}

TEST(SettingsTest, MusicSettingsRoundTripInKeyOrder) {
    TempProgramFolder folder;
    MusicSettings settings;
    // The empty third cue checks that an empty value is still written as a key with nothing after
    // the equals sign.
    settings.cuePaths = {"/m/eröffnung.mp3", "/m/einritt.mp3", "", "/m/ehrenrunde.mp3"};
    settings.listVolume = 250;
    settings.cueVolume = 1000;
    settings.backgroundListFile = folder.file("hintergrund.ls");
    settings.breakListFile = "";
    writeMusicSettings(settings);
    // Key order is the four cue paths, then Volumen2, Volumen1 and the two list files. The literal
    // is split after \xb6 because a following f would otherwise extend the hexadecimal escape.
    EXPECT_EQ(folder.read("trelvan-control.INI"),
              "[Musik]\r\nEroeffnung=/m/er\xc3\xb6"
              "ffnung.mp3\r\nEinritt=/m/einritt.mp3\r\n"
              "Sieger=\r\nEhrenrunde=/m/ehrenrunde.mp3\r\nVolumen2=250\r\nVolumen1=1000\r\n"
              "HintergrundFileName=" +
                  folder.file("hintergrund.ls").toUtf8() + "\r\nPausenFileName=\r\n");
    EXPECT_EQ(readMusicSettings(), settings);
}

// The eight keys are written as one: a key that cannot be stored leaves the
// file exactly as it was, and no file where there was none.
// Each cue's level lies beside its file key; the other keys keep their
// meaning, and a level that is no number or out of range is 0 dB.
TEST(SettingsTest, CueTrimsBesideTheCueFiles) {
    TempProgramFolder folder;
    // Before any file exists, each of the four trims reads as 0.
    EXPECT_EQ(readCueTrims(), (CueTrims{0, 0, 0, 0})) << "no file";
    folder.write("trelvan-control.INI",
                 "[Musik]\r\nEroeffnung=/m/a.mp3\r\nEroeffnungPegel=-20\r\nEinrittPegel=6\r\n"
                 "SiegerPegel=-21\r\nEhrenrundePegel=laut\r\n");
    // Trims follow the order of the cue keys: -20 and 6 are kept, while -21 and laut give 0. The
    // Eroeffnung path beside them still reads as a cue path.
    EXPECT_EQ(readCueTrims(), (CueTrims{-20, 6, 0, 0}));
    EXPECT_EQ(readMusicSettings().cuePaths[0], "/m/a.mp3");

    // Writing replaces each Pegel key where it stood and leaves Eroeffnung untouched.
    writeCueTrims({-10, 0, 3, -1});
    EXPECT_EQ(folder.read("trelvan-control.INI"),
              "[Musik]\r\nEroeffnung=/m/a.mp3\r\nEroeffnungPegel=-10\r\nEinrittPegel=0\r\n"
              "SiegerPegel=3\r\nEhrenrundePegel=-1\r\n");
    EXPECT_EQ(readCueTrims(), (CueTrims{-10, 0, 3, -1}));
}

TEST(SettingsTest, FailedMusicWriteChangesNothing) {
    TempProgramFolder folder;
    MusicSettings settings;
    // A newline in the third cue path makes the whole write fail.
    settings.cuePaths = {"/e.mp3", "/i.mp3", "/kaputt\n.mp3", "/h.mp3"};
    try {
        writeMusicSettings(settings);
        ADD_FAILURE() << "no error";
    } catch (const EIniWriteError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("In %1 kann nicht geschrieben werden").arg(folder.settingsFile()));
    }
    // Where there was no file before, a failed write creates none.
    EXPECT_FALSE(QFileInfo::exists(folder.settingsFile()));

    const QByteArray before = "[Musik]\r\nEroeffnung=/alt.mp3\r\nVolumen1=5\r\n";
    folder.write("trelvan-control.INI", before);
    EXPECT_THROW(writeMusicSettings(settings), EIniWriteError);
    // The old Eroeffnung value remains even though its key comes before the failing Sieger key.
    EXPECT_EQ(folder.read("trelvan-control.INI"), before);
}

} // namespace
} // namespace trelvan
