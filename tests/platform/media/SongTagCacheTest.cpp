// The cache of songs' tags and lengths: each file read once in the background
// and told in batches, kept over a restart, read again when it changed; a
// broken cache file costs only readings, never the start.
#include "platform/media/SongTagCache.h"

#include "MediaFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

class SongTagCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        write(first, "eins");
        write(second, "zwei");
    }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A reader that tells each file's bytes as its title, and counts.
    SongTagCache::Reader countingReader() {
        return [this](const QString& path) -> std::optional<SongTags> {
            ++readsOf[path];
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return std::nullopt;
            const QByteArray bytes = file.readAll();
            if (bytes.startsWith("kein"))
                return std::nullopt;
            return SongTags{QString::fromUtf8(bytes),
                            QStringLiteral("Kapelle\tmit\nUmbruch"),
                            {},
                            static_cast<qint64>(bytes.size()) * 1000};
        };
    }

    // Requests `paths` and waits until the window has been told of them.
    static void readAll(SongTagCache& cache, const QStringList& paths) {
        QSignalSpy told(&cache, &SongTagCache::songsRead);
        cache.request(paths);
        cache.waitForIdle();
        ASSERT_TRUE(told.wait(2000)) << "the batch was never told";
    }

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("eins.mp3"));
    const QString second = dir.filePath(QStringLiteral("zwei.mp3"));
    const QString cacheFile = dir.filePath(QStringLiteral("titel.cache"));
    QHash<QString, int> readsOf; // by the reading thread; read after waitForIdle
};

// Read once, told to the window, and known to the next run from the cache
// file without a second reading; the tags' tabs and line breaks do not break
// the file's lines.
TEST_F(SongTagCacheTest, EachFileIsReadOnceAndKeptOverARestart) {
    {
        SongTagCache cache(cacheFile, countingReader());
        EXPECT_FALSE(cache.known(first)) << "nothing is read in the window's thread";
        readAll(cache, {first, second, first});
        EXPECT_EQ(cache.reads(), 2) << "a file asked for twice is read once";
        ASSERT_TRUE(cache.known(first));
        EXPECT_EQ(cache.known(first)->title, QStringLiteral("eins"));
        cache.request({first, second});
        cache.waitForIdle();
        EXPECT_EQ(cache.reads(), 2) << "an unchanged file is not read again";
    }
    SongTagCache restarted(cacheFile, countingReader());
    const std::optional<SongTags> known = restarted.known(second);
    ASSERT_TRUE(known);
    EXPECT_EQ(*known,
              (SongTags{QStringLiteral("zwei"), QStringLiteral("Kapelle mit Umbruch"), {}, 4000}));
    restarted.request({first, second});
    restarted.waitForIdle();
    EXPECT_EQ(restarted.reads(), 0);
}

// A file that changed (size or time) is read again, and shows its new tags;
// a file that is no song, or is missing, is known as such and counts nothing.
TEST_F(SongTagCacheTest, AChangedFileIsReadAgainAndNonSongsAreToldApart) {
    const QString noSong = dir.filePath(QStringLiteral("kein.mp3"));
    write(noSong, "kein Klang");
    const QString missing = dir.filePath(QStringLiteral("fehlt.mp3"));
    {
        SongTagCache cache(cacheFile, countingReader());
        readAll(cache, {first, noSong, missing});
        EXPECT_TRUE(cache.isNoSong(noSong));
        EXPECT_TRUE(cache.isNoSong(missing));
        EXPECT_FALSE(cache.isNoSong(first));
        EXPECT_EQ(readsOf.value(missing), 0) << "a missing file is not opened";
    }
    write(first, "eins, neu gemischt");
    SongTagCache restarted(cacheFile, countingReader());
    EXPECT_EQ(restarted.known(first)->title, QStringLiteral("eins")) << "shown until checked";
    readAll(restarted, {first});
    EXPECT_EQ(restarted.reads(), 1);
    EXPECT_EQ(restarted.known(first)->title, QStringLiteral("eins, neu gemischt"));
}

// Whatever lies in the cache file, the program starts: lines it cannot read
// are dropped and their files read again; the good lines are kept.
TEST_F(SongTagCacheTest, ABrokenCacheFileIsIgnoredNotFatal) {
    {
        SongTagCache cache(cacheFile, countingReader());
        readAll(cache, {first});
    }
    QFile file(cacheFile);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("kaputt\n12\tx\t5\tTitel\tA\tK\t/pfad.mp3\n\xff\xfe\x01 binary\n"
               "-3\t1\t1\tT\tA\tK\t/negativ.mp3\n1\t2\t3\tnur drei\n");
    file.close();
    write(second, "zwei");

    SongTagCache cache(cacheFile, countingReader());
    EXPECT_TRUE(cache.known(first)) << "the good line survives";
    EXPECT_FALSE(cache.known(QStringLiteral("/pfad.mp3")));
    EXPECT_FALSE(cache.known(QStringLiteral("/negativ.mp3")));
    readAll(cache, {first, second});
    EXPECT_EQ(cache.reads(), 1);

    QFile garbage(cacheFile);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(4096, '\0'));
    garbage.close();
    SongTagCache fromGarbage(cacheFile, countingReader());
    EXPECT_FALSE(fromGarbage.known(first));
}

// With GStreamer's own reader: a real sound file's length, and a text file
// named .mp3 that is no song.
TEST_F(SongTagCacheTest, ReadsRealFilesInTheBackground) {
    const MediaFiles& files = MediaFiles::get();
    SongTagCache cache(cacheFile);
    readAll(cache, {files.wav, files.textMp3});
    ASSERT_TRUE(cache.known(files.wav));
    EXPECT_EQ(cache.known(files.wav)->durationMs, 400);
    EXPECT_TRUE(cache.isNoSong(files.textMp3));
}

} // namespace
} // namespace trelvan::test
