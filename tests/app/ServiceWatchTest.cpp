// What the service manager hears: ready once, signs of life while the event
// loop runs, and the stop of a normal quit.
#include "app/ServiceWatch.h"
#include "FakeDialogs.h"
#include "ManagerSocket.h"
#include "SoundFiles.h"
#include "app/ServiceStopped.h"
#include "platform/media/SoundPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace trelvan;
using namespace trelvan::test;
using std::chrono::milliseconds;

namespace {

class ServiceWatchTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray name = QFile::encodeName(dir.filePath("notify"));
    ManagerSocket manager{name};

    // Reads what has arrived until `count` messages of `message` came.
    bool receive(const std::string& message, int count) {
        int seen = 0;
        return QTest::qWaitFor(
            [&] {
                for (std::string got = manager.take(); !got.empty(); got = manager.take())
                    if (got == message)
                        ++seen;
                    else
                        received.push_back(got);
                return seen >= count;
            },
            5000);
    }
    std::vector<std::string> received; // other messages, in order
};

TEST_F(ServiceWatchTest, SignsOfLifeRunFromReadyToStopping) {
    ASSERT_TRUE(manager.bound());
    ServiceWatch watch(ServiceNotifier(name), milliseconds(40));
    EXPECT_FALSE(watch.isWatched());
    watch.ready();
    EXPECT_TRUE(watch.isWatched());
    EXPECT_EQ(manager.take(), "READY=1");
    ASSERT_TRUE(receive("WATCHDOG=1", 3));
    EXPECT_TRUE(received.empty());
    watch.stopping();
    EXPECT_FALSE(watch.isWatched());
    std::string last;
    for (std::string got = manager.take(); !got.empty(); got = manager.take())
        last = got;
    EXPECT_EQ(last, "STOPPING=1");
}

// An announcement lets the event loop run, so a long one is no hang to the
// watchdog: signs of life go on while it plays.
TEST_F(ServiceWatchTest, SignsOfLifeGoOnWhileAnAnnouncementPlays) {
    ASSERT_TRUE(manager.bound());
    const QString announcement = dir.filePath("ansage.wav");
    ASSERT_TRUE(renderPipeline(QStringLiteral("audiotestsrc num-buffers=40 samplesperbuffer=1050 ! "
                                              "audio/x-raw,rate=44100 ! wavenc ! filesink "
                                              "location=\"%1\"")
                                   .arg(announcement)));
    ServiceWatch watch(ServiceNotifier(name), milliseconds(100));
    watch.ready();
    ASSERT_EQ(manager.take(), "READY=1");
    SoundOutput output;
    output.eventsRun = true; // as the program plays its announcements
    ASSERT_EQ(playSoundSync(announcement, output), SoundOutcome::File);
    // Taken only now: what arrived came while the sound played (about 1 s).
    int signs = 0;
    for (std::string got = manager.take(); !got.empty(); got = manager.take())
        signs += got == "WATCHDOG=1" ? 1 : 0;
    EXPECT_GE(signs, 4);
}

// A manager without a watchdog hears that the program is ready, and nothing
// more while it runs; without a manager nothing is watched.
TEST_F(ServiceWatchTest, WithoutAWatchdogOnlyReadyIsSaid) {
    ASSERT_TRUE(manager.bound());
    ServiceWatch watch(ServiceNotifier(name), std::nullopt);
    watch.ready();
    EXPECT_FALSE(watch.isWatched());
    EXPECT_EQ(manager.take(), "READY=1");
    EXPECT_EQ(manager.take(), "");

    ServiceWatch alone(std::nullopt, milliseconds(40));
    alone.ready();
    EXPECT_FALSE(alone.isWatched());
    alone.stopping();
}

// The unit's failure notice starts the program only to say, as an error,
// that it is not restarted and how it goes on; no other start shows it.
TEST(ServiceStopped, TheNoticeSaysWhyAndWhatToDo) {
    const struct {
        QStringList arguments;
        bool notice;
    } cases[] = {
        {{"trelvan-control", "--service-stopped"}, true},
        {{"trelvan-control"}, false},
        {{"trelvan-control", "--folder", "--service-stopped"}, false},
        {{"trelvan-control", "--service-stopped", "x"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asksForServiceStoppedNotice(c.arguments), c.notice)
            << c.arguments.join(' ').toStdString();

    FakeDialogs dialogs;
    showServiceStoppedNotice();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains("nicht mehr von selbst neu gestartet"));
    EXPECT_TRUE(dialogs.messages[0].text.contains("journalctl --user -u trelvan-control"));
}

} // namespace
