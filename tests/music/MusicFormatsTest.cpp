// WAV, FLAC, OGG and M4A files play wherever MP3 files do: as a cue, as a
// list song that follows from the working copy, and in the loudness measure.
// Each is played from the working copies named ".mp3", which the player
// recognises by their content.
#include "music/ListOperations.h"
#include "music/Musik.h"
#include "platform/media/Gstreamer.h"
#include "platform/media/LoudnessCache.h"
#include "platform/media/Player.h"
#include "support/FakeDialogs.h"
#include "support/RealPlayerDesk.h"
#include "support/SoundFiles.h"
#include "support/TempProgramFolder.h"

#include <QListWidget>
#include <QPushButton>
#include <gst/gst.h>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

struct Format {
    const char* suffix;
    const char* encoder; // gst-launch elements from raw audio to the file's bytes
    const char* decoder; // the element that plays it; the encoder comes with it
};

const Format kFormats[] = {
    {"wav", "wavenc", "wavparse"},
    {"flac", "flacenc", "flacdec"},
    {"ogg", "vorbisenc ! oggmux", "vorbisdec"},
    {"m4a", "avenc_aac ! mp4mux", "avdec_aac"},
};

bool haveElement(const char* name) {
    ensureGstreamer();
    GstElementFactory* factory = gst_element_factory_find(name);
    if (factory)
        gst_object_unref(factory);
    return factory != nullptr;
}

// A tone of about half a second in the format, or false.
bool writeTone(const Format& format, const QString& path, int frequency) {
    return renderPipeline(QStringLiteral("audiotestsrc num-buffers=22 freq=%1 ! audioconvert ! "
                                         "%2 ! filesink location=\"%3\"")
                              .arg(frequency)
                              .arg(QString::fromLatin1(format.encoder), path));
}

TEST(MusicFormatsTest, EveryKindOfMusicPlaysAsACueAsAListSongAndIsMeasured) {
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.suffix);
        if (!haveElement(format.decoder)) {
            // Not on every machine: M4A needs gstreamer1.0-libav.
            std::printf("[ SKIPPED  ] %s: %s is not installed\n", format.suffix, format.decoder);
            continue;
        }
        TempProgramFolder folder;
        FakeDialogs dialogs;
        folder.makeFolder(QStringLiteral("songs"));
        const QString first = folder.file(QStringLiteral("songs/a.") + format.suffix);
        const QString second = folder.file(QStringLiteral("songs/b.") + format.suffix);
        ASSERT_TRUE(writeTone(format, first, 440));
        ASSERT_TRUE(writeTone(format, second, 660));
        EXPECT_TRUE(isMusicFile(first));
        EXPECT_TRUE(measureMatchingGainDb(first).has_value()) << "the loudness measure";

        RealPlayerDesk real;

        TfrmMusik& desk = real.desk;
        desk.CuePath[0] = first;
        desk.btnPlayEroeffnung->click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(desk.MediaPlayer1.isOpen()) << "the cue plays";
        EXPECT_TRUE(waitUntil([&] { return desk.btnPlayEroeffnung->isEnabled(); }, 10000))
            << "the cue plays to its end";

        desk.ListBox1->clear();
        desk.ListBox1->addItems({first, second});
        selectEntry(desk.ListBox1, 0);
        desk.btnMediaPlayer2Start->click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(waitUntil([&] { return desk.NextSongIndex == 2; }, 10000))
            << "the second song follows from the working copy";
        desk.btnMediaplayer2Stop->click();
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

} // namespace
} // namespace trelvan::test
