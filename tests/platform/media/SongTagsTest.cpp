// The tags and length of song files, read from tiny files of each tag format
// generated in the test. A format whose encoder or tagger is not installed is
// skipped, not failed.
#include "platform/media/SongTags.h"

#include "MediaFiles.h"
#include "platform/media/Gstreamer.h"
#include "support/SoundFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// One second of a tone, before the encoder.
const QString kOneSecond = QStringLiteral(
    "audiotestsrc num-buffers=100 samplesperbuffer=441 ! audio/x-raw,rate=44100,channels=1 ! "
    "audioconvert ! ");

// Text that a careless reader would mangle: umlauts, ß, a semicolon, quotes.
const SongTagText kTags{QStringLiteral("Grüße; \"Walzer\""), QStringLiteral("Ärzte-Kapelle"),
                        QStringLiteral("J. Strauß")};

struct TaggedFormat {
    const char* name;
    const char* fileName;
    QStringList elements; // the plugins the format needs
    QString encoder;      // from raw sound to the file, with a tag setter named "tagger"
};

std::ostream& operator<<(std::ostream& out, const TaggedFormat& format) {
    return out << format.name;
}

bool installed(const QStringList& elements) {
    ensureGstreamer();
    for (const QString& name : elements) {
        GstElementFactory* factory = gst_element_factory_find(name.toUtf8().constData());
        if (!factory)
            return false;
        gst_object_unref(factory);
    }
    return true;
}

class SongTagsFormatTest : public ::testing::TestWithParam<TaggedFormat> {
protected:
    QTemporaryDir dir;
};

// Title, artist and composer come back as they were written, umlauts and
// all, and the length is the second that was encoded.
TEST_P(SongTagsFormatTest, ReadsTheTagsAndLengthItWasWritten) {
    const TaggedFormat& format = GetParam();
    if (!installed(format.elements))
        GTEST_SKIP() << format.name << ": encoder or tagger not installed";
    const QString path = dir.filePath(QString::fromLatin1(format.fileName));
    ASSERT_TRUE(renderTaggedPipeline(kOneSecond + format.encoder +
                                         QStringLiteral(" ! filesink location=\"%1\"").arg(path),
                                     kTags));

    const std::optional<SongTags> song = readSongTags(path);
    ASSERT_TRUE(song.has_value());
    EXPECT_EQ(str(song->title), str(kTags.title));
    EXPECT_EQ(str(song->artist), str(kTags.artist));
    EXPECT_EQ(str(song->composer), str(kTags.composer));
    EXPECT_NEAR(song->durationMs, 1000, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SongTagsFormatTest,
    ::testing::Values(TaggedFormat{"Id3v2",
                                   "lied.mp3",
                                   {"lamemp3enc", "id3v2mux"},
                                   QStringLiteral("lamemp3enc ! id3v2mux name=tagger")},
                      TaggedFormat{"VorbisComments",
                                   "lied.ogg",
                                   {"vorbisenc", "oggmux"},
                                   QStringLiteral("vorbisenc name=tagger ! oggmux")},
                      TaggedFormat{"Mp4",
                                   "lied.m4a",
                                   {"avenc_aac", "mp4mux"},
                                   QStringLiteral("avenc_aac ! mp4mux name=tagger")}),
    [](const auto& info) { return std::string(info.param.name); });

// An ID3v1 tag: the 128 bytes after the sound, fixed fields padded with
// zeros. Only title and artist fit in it; it has no composer.
QByteArray id3v1Tag(const QByteArray& title, const QByteArray& artist) {
    auto field = [](QByteArray text, int size) { return text.leftJustified(size, '\0', true); };
    return "TAG" + field(title, 30) + field(artist, 30) + field("Album", 30) + "2026" +
           field({}, 30) + QByteArray(1, '\xff');
}

TEST(SongTagsTest, ReadsAnId3v1TagAtTheEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.mp3"));
    ASSERT_TRUE(writeToneMp3(path, 44)); // about a second
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(id3v1Tag("Alter Marsch", "Blaskapelle"));
    file.close();

    const std::optional<SongTags> song = readSongTags(path);
    ASSERT_TRUE(song.has_value());
    EXPECT_EQ(str(song->title), "Alter Marsch");
    EXPECT_EQ(str(song->artist), "Blaskapelle");
    EXPECT_EQ(str(song->composer), "");
    EXPECT_NEAR(song->durationMs, 1000, 100);
}

// A file without tags has empty ones and still its length; what is no sound
// has nothing at all.
TEST(SongTagsTest, UntaggedFilesHaveOnlyTheirLengthAndNonSoundHasNothing) {
    const MediaFiles& files = MediaFiles::get();
    const std::optional<SongTags> wav = readSongTags(files.wav);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(*wav, (SongTags{{}, {}, {}, 400}));

    for (const QString& notSound : {files.textMp3, files.missing, files.folder})
        EXPECT_FALSE(readSongTags(notSound).has_value()) << str(notSound);
}

} // namespace
} // namespace trelvan::test
