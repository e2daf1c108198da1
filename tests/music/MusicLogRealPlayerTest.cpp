// The music log on the real GStreamer player: a tagged cue plays to its end
// and its line carries the tags read from the file.
#include "music/MusicLog.h"
#include "music/Musik.h"
#include "platform/media/Gstreamer.h"
#include "support/FakeDialogs.h"
#include "support/RealPlayerDesk.h"
#include "support/SoundFiles.h"
#include "support/TempProgramFolder.h"

#include <QDateTime>
#include <QPushButton>
#include <gst/gst.h>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// True when GStreamer has a factory for `element`; the factory that was found is released again,
// so the check keeps no reference to it.
bool installed(const char* element) {
    ensureGstreamer();
    GstElementFactory* factory = gst_element_factory_find(element);
    if (factory)
        gst_object_unref(factory);
    return factory != nullptr;
}

TEST(MusicLogRealPlayerTest, ACueHeardIsLoggedWithItsTags) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    folder.makeFolder(QStringLiteral("songs"));
    const QString song = folder.file(QStringLiteral("songs/Einzug.mp3"));
    // The tags are written by id3v2mux, so without it the file could not carry what the log is
    // checked for.
    if (!installed("id3v2mux"))
        GTEST_SKIP() << "no ID3 tagger installed";
    // The three tags appear in the log line in this order; the first holds a semicolon, which is
    // why the expected line puts it in quotes.
    ASSERT_TRUE(renderTaggedPipeline(
        QStringLiteral("audiotestsrc num-buffers=20 ! audioconvert ! lamemp3enc ! "
                       "id3v2mux name=tagger ! filesink location=\"%1\"")
            .arg(song),
        {QStringLiteral("Einzug; Fanfare"), QStringLiteral("Blaskapelle Süd"),
         QStringLiteral("J. Strauß")}));

    RealPlayerDesk real;
    TfrmMusik& desk = real.desk;
    Options options = desk.options();
    options.logMusic = true;
    desk.setOptions(options);
    // The log's start time and its date, which also names the file, come from this fixed clock
    // rather than the system's.
    QDateTime now(QDate(2026, 12, 13), QTime(18, 0, 0));
    desk.musicLog().setClock([&now] { return now; });

    desk.CuePath[0] = song;
    desk.btnPlayEroeffnung->click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    // The duration column reads 0:06 from this step of the clock, not from the file's length.
    now = now.addSecs(6); // as heard by the log; the file itself is short
    ASSERT_TRUE(waitUntil([&] { return desk.btnPlayEroeffnung->isEnabled(); }, 10000));
    // Lets the log finish its work, so the line is in the file before the file is read.
    desk.musicLog().waitForIdle();

    const QByteArray log = folder.read(QStringLiteral("Musikfolge-2026-12-13.csv"));
    // Only the second CRLF-separated line is checked, as one exact string.
    EXPECT_EQ(QString::fromUtf8(log).split(QStringLiteral("\r\n")).value(1).toStdString(),
              QStringLiteral("13.12.2026;18:00:00;0:06;\"Einzug; Fanfare\";Blaskapelle Süd;"
                             "J. Strauß;%1")
                  .arg(song)
                  .toStdString());
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace trelvan::test
