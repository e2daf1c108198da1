// The loudness of sound files: measured once each in the background, the gain
// that brings each to one loudness, and the cache file that keeps the gains
// over a restart until a file changes.
#include "platform/media/LoudnessCache.h"

#include "support/SoundFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace trelvan::test {
namespace {

// A tone of `amplitude` (1.0: full scale) as PCM, 2.3 s for 100 buffers.
bool writeToneWav(const QString& path, double amplitude, int buffers = 100) {
    return renderPipeline(QStringLiteral("audiotestsrc num-buffers=%1 volume=%2 ! "
                                         "audioconvert ! wavenc ! filesink location=\"%3\"")
                              .arg(buffers)
                              .arg(amplitude)
                              .arg(path));
}

const double kTenDbQuieter = std::pow(10.0, -10.0 / 20.0);

class LoudnessCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeToneWav(loud, 0.5));
        ASSERT_TRUE(writeToneWav(quiet, 0.5 * kTenDbQuieter));
    }

    QByteArray cacheText() const {
        QFile file(cacheFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    const QString loud = dir.filePath(QStringLiteral("laut.wav"));
    const QString quiet = dir.filePath(QStringLiteral("leise.wav"));
    const QString cacheFile = dir.filePath(QStringLiteral("lautheit.cache"));
};

// A tone 10 dB quieter needs 10 dB more to sound alike; the gains themselves
// are those of the common target. A file that does not decode has none.
TEST_F(LoudnessCacheTest, AQuieterFileGetsAsMuchMoreGain) {
    const std::optional<double> loudGain = measureMatchingGainDb(loud);
    const std::optional<double> quietGain = measureMatchingGainDb(quiet);
    ASSERT_TRUE(loudGain && quietGain);
    EXPECT_NEAR(*quietGain - *loudGain, 10.0, 0.5);
    EXPECT_LT(*loudGain, 0.0) << "a tone at half of full scale is louder than the target";

    QFile text(dir.filePath(QStringLiteral("notiz.mp3")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no sound in here\n");
    text.close();
    EXPECT_FALSE(measureMatchingGainDb(text.fileName()));
    EXPECT_FALSE(measureMatchingGainDb(dir.filePath(QStringLiteral("fehlt.wav"))));
}

// Asked for first, a file is not known: it plays unadjusted and is measured in
// the background. Then its gain is known at once, without a second measuring,
// also to the next run, which reads the cache file.
TEST_F(LoudnessCacheTest, EachFileIsMeasuredOnceAndKeptOverARestart) {
    double loudGain = 0.0;
    {
        LoudnessCache cache(cacheFile);
        EXPECT_FALSE(cache.gainDb(loud)) << "not measured yet";
        EXPECT_FALSE(cache.gainDb(loud)) << "asked for again while it is measured";
        cache.waitForIdle();
        EXPECT_EQ(cache.measurements(), 1) << "a file queued twice is measured once";
        ASSERT_TRUE(cache.gainDb(loud));
        loudGain = *cache.gainDb(loud);
        EXPECT_EQ(cache.measurements(), 1);
        EXPECT_NEAR(loudGain, *measureMatchingGainDb(loud), 0.01);
    }
    const QFileInfo file(loud);
    EXPECT_EQ(cacheText(), QStringLiteral("%1\t%2\t%3\t%4\n")
                               .arg(file.size())
                               .arg(file.lastModified().toMSecsSinceEpoch())
                               .arg(loudGain, 0, 'f', 2)
                               .arg(loud)
                               .toUtf8());

    LoudnessCache restarted(cacheFile);
    ASSERT_TRUE(restarted.gainDb(loud));
    EXPECT_DOUBLE_EQ(*restarted.gainDb(loud), loudGain);
    EXPECT_EQ(restarted.measurements(), 0);
}

// A file replaced by another (its size or time of change differ from its
// line) is measured again; a line that cannot be read costs only a measuring.
TEST_F(LoudnessCacheTest, AChangedFileIsMeasuredAgain) {
    {
        LoudnessCache cache(cacheFile);
        cache.gainDb(loud);
        cache.waitForIdle();
    }
    const double before = *LoudnessCache(cacheFile).gainDb(loud);
    ASSERT_TRUE(QFile::remove(loud));
    ASSERT_TRUE(writeToneWav(loud, 0.5 * kTenDbQuieter, 120));
    QFile cache(cacheFile);
    ASSERT_TRUE(cache.open(QIODevice::Append));
    cache.write("kaputt\n12\tx\t1.0\t" + quiet.toUtf8() + "\n");
    cache.close();

    LoudnessCache restarted(cacheFile);
    EXPECT_FALSE(restarted.gainDb(loud)) << "the old gain belongs to the old file";
    EXPECT_FALSE(restarted.gainDb(quiet)) << "a broken line is no gain";
    restarted.waitForIdle();
    EXPECT_EQ(restarted.measurements(), 2);
    ASSERT_TRUE(restarted.gainDb(loud));
    EXPECT_NEAR(*restarted.gainDb(loud) - before, 10.0, 0.5);
    EXPECT_EQ(cacheText().count('\n'), 2) << "one line a file, broken lines gone";
}

// A cache that goes while files wait to be measured ends its measuring and
// leaves no decoder behind (the leak check of this program fails otherwise).
TEST_F(LoudnessCacheTest, ACacheThatGoesEndsItsMeasuring) {
    const QString many[] = {loud, quiet, dir.filePath(QStringLiteral("fehlt.wav"))};
    {
        LoudnessCache cache(cacheFile);
        for (const QString& path : many)
            cache.gainDb(path);
    }
    LoudnessCache next(cacheFile);
    next.gainDb(loud);
    next.waitForIdle();
    EXPECT_TRUE(next.gainDb(loud));
}

} // namespace
} // namespace trelvan::test
