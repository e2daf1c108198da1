/*
 * Tests that FileDetailsInGerman, a proxy over QFileSystemModel, shows a file's size and
 * modification time in German format whatever the locale, while a folder's size and the name
 * column keep the source model's text.
 */
#include "platform/widgets/FileDetailsInGerman.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace trelvan {
namespace {

// The file dialog's columns read in German whatever the machine's locale
// (the tests run in the "C" locale, which would give "353.11 KiB" and
// "5 Mar 2026 14:07:00").
TEST(FileDetailsInGerman, SizeAndDateInGermanFiguresFoldersWithoutSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile song(dir.filePath(QStringLiteral("Trab.mp3")));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    // 361583 bytes divided by 1024 is 353.108…, shown with a decimal comma as "353,11 KiB".
    song.write(QByteArray(361583, 'x'));
    // The expected text "05.03.26 14:07" is this time as day.month.two-digit year and
    // hours:minutes.
    ASSERT_TRUE(song.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7)),
                                 QFileDevice::FileModificationTime));
    song.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Musik")));

    QFileSystemModel files;
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    const QModelIndex folder = files.setRootPath(dir.path());
    // setRootPath loads the folder in the background; until directoryLoaded is emitted, the rows
    // asked for below may not exist.
    ASSERT_TRUE(loaded.wait(5000));
    FileDetailsInGerman details;
    details.setSourceModel(&files);

    // Rows are mapped through the proxy because its indexes differ from those of the source model.
    const QModelIndex songRow = details.mapFromSource(files.index(song.fileName()));
    const QModelIndex folderRow =
        details.mapFromSource(files.index(dir.filePath(QStringLiteral("Musik"))));
    ASSERT_TRUE(songRow.isValid());
    ASSERT_TRUE(folderRow.isValid());
    EXPECT_EQ(details.index(songRow.row(), 1, songRow.parent()).data().toString(),
              QStringLiteral("353,11 KiB"));
    EXPECT_EQ(details.index(songRow.row(), 3, songRow.parent()).data().toString(),
              QStringLiteral("05.03.26 14:07"));
    // A folder's size column is compared with the source model's own text for the same cell.
    EXPECT_EQ(details.index(folderRow.row(), 1, folderRow.parent()).data().toString(),
              files.index(folderRow.row(), 1, folder).data().toString());
    // The name and type columns are the model's own.
    EXPECT_EQ(details.index(songRow.row(), 0, songRow.parent()).data().toString(),
              QStringLiteral("Trab.mp3"));
}

} // namespace
} // namespace trelvan
