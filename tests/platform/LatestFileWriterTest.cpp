#include "platform/files/LatestFileWriter.h"

#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace trelvan {
namespace {

using test::TempProgramFolder;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// A burst of states: the file ends with the newest whole, never a mix, and
// no temporary file of a write is left.
TEST(LatestFileWriter, TheNewestStateIsWrittenWhole) {
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("state"));
    LatestFileWriter writer(path);
    for (int i = 0; i < 500; ++i)
        writer.write(QByteArray(100 + i, static_cast<char>('a' + i % 26)));
    writer.flush();
    EXPECT_EQ(contentOf(path), QByteArray(599, static_cast<char>('a' + 499 % 26)));
    EXPECT_GE(writer.writes(), 1);
    EXPECT_LE(writer.writes(), 500);
    EXPECT_FALSE(writer.takeFailure());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("state")});
}

// A folder that takes no file: the failure is told once and the file keeps
// what it held; once the folder takes files again, the next write lands.
TEST(LatestFileWriter, AFailedWriteIsToldOnceAndTheFileKept) {
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("state"));
    LatestFileWriter writer(path);
    writer.write("before");
    writer.flush();
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    writer.write("lost");
    writer.flush();
    EXPECT_TRUE(writer.takeFailure());
    EXPECT_FALSE(writer.takeFailure());
    EXPECT_EQ(contentOf(path), QByteArray("before"));
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writer.write("after");
    writer.flush();
    EXPECT_FALSE(writer.takeFailure());
    EXPECT_EQ(contentOf(path), QByteArray("after"));
    EXPECT_EQ(writer.writes(), 2);
}

// Its end waits for the write in progress and drops what waits: it never
// hangs and leaves no half file.
TEST(LatestFileWriter, ItsEndLeavesNoHalfFile) {
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("state"));
    for (int round = 0; round < 50; ++round) {
        LatestFileWriter writer(path);
        writer.write(QByteArray(4096, 'x'));
        writer.write(QByteArray(8192, 'y'));
    }
    const QByteArray left = contentOf(path);
    EXPECT_TRUE(left == QByteArray(4096, 'x') || left == QByteArray(8192, 'y') || left == "(none)");
    EXPECT_LE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
} // namespace trelvan
