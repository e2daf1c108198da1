// Reading whole files and copying songs: what must never hang, fill the
// memory or leave half a file behind.
#include "platform/files/FileRead.h"
#include "platform/errors/Exceptions.h"
#include "platform/files/FileCopy.h"
#include "support/FileSizeLimit.h"
#include "support/TempProgramFolder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace trelvan {
namespace {

using test::FileSizeLimit;
using test::TempProgramFolder;

// Each would hang a plain read (a FIFO waits for a writer, /dev/zero never
// ends) or is no file at all: all are refused at once, without reading.
TEST(FileReadTest, OnlyRegularFilesAreRead) {
    TempProgramFolder folder;
    folder.write("file", "inhalt");
    folder.write("empty", "");
    folder.makeLink("link", folder.file("file"));
    folder.makeFifo("fifo");
    folder.makeLink("zero", "/dev/zero");
    folder.makeFolder("folder");
    struct Case {
        const char* name;
        ReadProblem problem;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"file", ReadProblem::None, "inhalt"},    {"empty", ReadProblem::None, ""},
        {"link", ReadProblem::None, "inhalt"},    {"fifo", ReadProblem::Unreadable, {}},
        {"zero", ReadProblem::Unreadable, {}},    {"folder", ReadProblem::Unreadable, {}},
        {"missing", ReadProblem::Unreadable, {}},
    };
    QElapsedTimer clock;
    clock.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileContent content = readRegularFile(folder.file(c.name), 1024);
        EXPECT_EQ(content.problem, c.problem);
        EXPECT_EQ(content.bytes, c.bytes);
    }
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST(FileReadTest, FilesAboveTheLimitAreRefusedWithAGermanMessage) {
    TempProgramFolder folder;
    folder.write("exact", QByteArray(1024, 'x'));
    folder.write("larger", QByteArray(1025, 'x'));
    EXPECT_EQ(readRegularFile(folder.file("exact"), 1024).bytes.size(), 1024);
    const FileContent larger = readRegularFile(folder.file("larger"), 1024);
    EXPECT_EQ(larger.problem, ReadProblem::TooLarge);
    EXPECT_TRUE(larger.bytes.isEmpty());

    const QString path = folder.file("big");
    folder.write("big", QByteArray(3 * 1024 * 1024, 'x'));
    try {
        readRegularFileOrThrow(path, 2 * 1024 * 1024);
        ADD_FAILURE() << "no error";
    } catch (const EFileTooLarge& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Datei %1 ist zu groß (mehr als 2 MB) und wird nicht gelesen")
                      .arg(path));
    }
    EXPECT_THROW(readRegularFileOrThrow(folder.file("missing"), 1024), EFOpenError);
}

class FileCopyTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    QString source = folder.file("song.mp3");
    QString target = folder.file("xc1.mp3");

    void SetUp() override { folder.write("song.mp3", QByteArray(64 * 1024, 's')); }
};

TEST_F(FileCopyTest, CopiesAndReplaces) {
    folder.write("xc1.mp3", "an older song");
    EXPECT_TRUE(copyReplacing(source, target));
    EXPECT_EQ(folder.read("xc1.mp3"), folder.read("song.mp3"));
}

// Nothing to copy is no error, and no copy of an older song stays.
TEST_F(FileCopyTest, NothingToCopyGivesFalseAndNoTarget) {
    folder.makeFifo("fifo.mp3");
    folder.makeLink("zero.mp3", "/dev/zero");
    for (const char* name : {"", "missing.mp3", "fifo.mp3", "zero.mp3"}) {
        SCOPED_TRACE(name);
        folder.write("xc1.mp3", "an older song");
        EXPECT_FALSE(copyReplacing(*name ? folder.file(name) : QString(), target));
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

// A full disk: the copy is reported with the target's name, and no part of
// it is left to be played as a cut-off song.
TEST_F(FileCopyTest, AFullDiskIsReportedAndLeavesNoPartialCopy) {
    for (const rlim_t room : {rlim_t(0), rlim_t(1000)}) {
        SCOPED_TRACE(room);
        try {
            const FileSizeLimit fullDisk(room);
            copyReplacing(source, target);
            ADD_FAILURE() << "no error";
        } catch (const EFWriteError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("In %1 kann nicht geschrieben werden").arg(target));
        }
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

TEST_F(FileCopyTest, ATargetThatCannotBeCreatedIsReported) {
    const QString inMissingFolder = folder.file("gibtsnicht/xc1.mp3");
    try {
        copyReplacing(source, inMissingFolder);
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Datei %1 kann nicht erstellt werden").arg(inMissingFolder));
    }
}

} // namespace
} // namespace trelvan
