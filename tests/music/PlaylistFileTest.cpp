/*
 * Exercises the playlist file functions on real files in a temporary folder. readPlaylist splits
 * lines and raises German-worded errors that carry the path. writePlaylist puts CR LF after every
 * entry and refuses what could not be read back the same, and storableEntry marks entries that
 * contain line breaks. Each table case gets its own folder, so no file carries over between cases,
 * and the error cases check both the exception type and the exact message.
 */
#include "music/PlaylistFile.h"

#include "platform/errors/Exceptions.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace trelvan {
namespace {

using test::TempProgramFolder;

// A CR directly followed by LF is one line end, but LF then CR counts as two, giving an empty
// entry; a final line end adds no entry, yet a file holding only one line end yields one empty
// entry while an empty file yields none.
TEST(PlaylistFileTest, ReadsLinesWithAnyLineEnd) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList entries;
    };
    // Bytes that are not valid UTF-8 still come out as the umlauts in the expected entry, and
    // leading or trailing blanks and tabs stay part of the entry.
    const Case cases[] = {
        {"CR LF", "/m/a.mp3\r\n/m/b.mp3\r\n", {"/m/a.mp3", "/m/b.mp3"}},
        {"LF only", "/m/a.mp3\n/m/b.mp3\n", {"/m/a.mp3", "/m/b.mp3"}},
        {"lone CR", "/m/a.mp3\r/m/b.mp3\r", {"/m/a.mp3", "/m/b.mp3"}},
        {"mixed, LF CR is two ends", "a\nb\r\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
        {"no final line end", "/m/a.mp3\r\n/m/b.mp3", {"/m/a.mp3", "/m/b.mp3"}},
        {"empty lines between kept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        {"only a line end", "\r\n", {""}},
        {"empty file", "", {}},
        {"nothing trimmed", "  a b.mp3 \t\r\n", {"  a b.mp3 \t"}},
        {"UTF-8",
         "/Musik/Gr\xc3\xbc\xc3\x9f Gott.mp3\r\n",
         {QStringLiteral("/Musik/Grüß Gott.mp3")}},
        {"from Windows", "C:\\Musik\\Gr\xfc\xdf.mp3\r\n", {QStringLiteral("C:\\Musik\\Grüß.mp3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        folder.write("x.lst", c.bytes);
        EXPECT_EQ(readPlaylist(folder.file("x.lst")), c.entries);
    }
}

TEST(PlaylistFileTest, UnopenableFileRaisesOpenErrorWithPath) {
    TempProgramFolder folder;
    folder.makeFolder("ordner.lst");
    folder.makeFifo("fifo.lst");              // a plain open would wait for a writer
    folder.makeLink("zero.lst", "/dev/zero"); // a plain read would fill the memory
    // A missing name, a folder, a FIFO and a link to an endless device must each raise
    // EFOpenError; reaching the next line means nothing was thrown.
    for (const char* name : {"fehlt.lst", "ordner.lst", "fifo.lst", "zero.lst"}) {
        const QString path = folder.file(name);
        try {
            readPlaylist(path);
            ADD_FAILURE() << name;
        } catch (const EFOpenError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
        }
    }
}

TEST(PlaylistFileTest, WritesEveryLineWithCrLfAndReadsBackTheSame) {
    struct Case {
        const char* name;
        QStringList entries;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"three songs",
         {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"},
         "/m/a.mp3\r\n/m/b.mp3\r\n/m/c.mp3\r\n"},
        {"empty list", {}, ""},
        {"one empty entry", {""}, "\r\n"},
        {"empty entry between, blanks, umlaut",
         {" a ", "", QStringLiteral("hier rechts klicken um Musik auszuwählen")},
         " a \r\n\r\nhier rechts klicken um Musik auszuw\xc3\xa4hlen\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        // The old content is longer than any case's output, so a write that did not truncate would
        // leave its tail behind and fail the byte comparison.
        folder.write("x.lst", "an old and longer content\r\nthat must go\r\n");
        writePlaylist(folder.file("x.lst"), c.entries);
        EXPECT_EQ(folder.read("x.lst"), c.bytes);
        EXPECT_EQ(readPlaylist(folder.file("x.lst")), c.entries);
    }
}

TEST(PlaylistFileTest, FailedWriteRaisesCreateErrorAndKeepsOldFile) {
    TempProgramFolder folder;
    folder.write("alt.lst", "/m/a.mp3\r\n");
    ::chmod(QFile::encodeName(folder.file("alt.lst")).constData(), 0444);
    folder.makeFolder("ordner.lst");

    // A read-only existing file, a folder in the way and a file in a missing subfolder must each
    // make writePlaylist raise EFCreateError.
    for (const char* name : {"alt.lst", "ordner.lst", "fehlt/x.lst"}) {
        const QString path = folder.file(name);
        try {
            writePlaylist(path, {"/m/neu.mp3"});
            ADD_FAILURE() << name;
        } catch (const EFCreateError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path));
        }
    }
    // The failed write to the read-only file must not have emptied or replaced it.
    EXPECT_EQ(folder.read("alt.lst"), QByteArray("/m/a.mp3\r\n"));
}

// A line no file path can be as long as would stall the list display for
// minutes; such a file is refused whole, as a file that is no playlist.
TEST(PlaylistFileTest, LinesLongerThanAnyPathAreRefused) {
    TempProgramFolder folder;
    const QByteArray longest(kMaxPlaylistEntryLength, 'x');
    folder.write("ok.lst", "/a.mp3\r\n" + longest + "\r\n");
    // An entry of exactly kMaxPlaylistEntryLength characters is still read; one character more, as
    // below, makes the whole file refused.
    EXPECT_EQ(readPlaylist(folder.file("ok.lst")).at(1).size(), kMaxPlaylistEntryLength);

    folder.write("lang.lst", "/a.mp3\r\n" + longest + "x\r\n");
    const QString path = folder.file("lang.lst");
    try {
        readPlaylist(path);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Datei %1 ist keine Musikliste: eine Zeile ist länger als 4096 "
                                 "Zeichen")
                      .arg(path));
    }
}

// A line break in an entry would come back as two entries: refused, and the
// old file stays.
TEST(PlaylistFileTest, EntriesWithLineBreaksAreNotWritten) {
    TempProgramFolder folder;
    folder.write("x.lst", "/alt.mp3\r\n");
    for (const char* entry : {"/a\nb.mp3", "/a\rb.mp3"}) {
        EXPECT_FALSE(storableEntry(entry));
        // The valid first entry does not rescue the write: the whole list is refused and the old
        // file content stays.
        EXPECT_THROW(writePlaylist(folder.file("x.lst"), {"/ok.mp3", entry}), EFCreateError);
        EXPECT_EQ(folder.read("x.lst"), QByteArray("/alt.mp3\r\n"));
    }
}

} // namespace
} // namespace trelvan
