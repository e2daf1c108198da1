/*
 * Tests that a LoweringAnnouncer wraps another announcer so the desk's list volume is lowered
 * during each announcement and restored after it, even when the inner announcer throws. It also
 * checks that announcements still play when the desk provider returns null.
 */
#include "app/LoweringAnnouncer.h"
#include "FakeDialogs.h"
#include "RecordingPlayer.h"
#include "TempProgramFolder.h"
#include "music/Musik.h"
#include "platform/media/Volume.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace trelvan;
using namespace trelvan::test;

namespace {

// Counts plays and runs `during` inside each one, so a test can read the desk's volume
// mid-announcement or make the play throw.
class ScriptedAnnouncer final : public Announcer {
public:
    std::function<void()> during;
    int played = 0;
    void playToEnd(const QString&) override {
        ++played;
        if (during)
            during();
    }
};

// The desk lowers its list music for exactly as long as an announcement
// plays, also when the announcement fails; without a desk announcements play
// all the same.
TEST(LoweringAnnouncer, TheDeskHearsOfEachAnnouncementAndOfItsEnd) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    RecordingPlayer cuePlayer;
    RecordingPlayer listPlayer;
    TfrmMusik desk(cuePlayer, listPlayer);
    Options options;
    options.lowerForAnnouncements = true;
    desk.setOptions(options);
    const int full = desk.listVolume();

    ScriptedAnnouncer inner;
    int volumeDuring = -1;
    inner.during = [&] { volumeDuring = desk.listVolume(); };
    LoweringAnnouncer announcer(inner, [&] { return &desk; });
    announcer.playToEnd(QStringLiteral("1.wav"));
    // During play the volume is lowered by the default number of decibels, and afterwards it is
    // back to full.
    EXPECT_EQ(volumeDuring, volumeLoweredBy(full, kDefaultLoweringDb));
    EXPECT_EQ(desk.listVolume(), full);

    inner.during = [] { throw std::runtime_error("kaputt"); };
    EXPECT_THROW(announcer.playToEnd(QStringLiteral("2.wav")), std::runtime_error);
    EXPECT_EQ(desk.listVolume(), full);

    inner.during = nullptr;
    LoweringAnnouncer withoutDesk(inner, [] { return nullptr; });
    withoutDesk.playToEnd(QStringLiteral("3.wav"));
    EXPECT_EQ(inner.played, 3);
}

} // namespace
