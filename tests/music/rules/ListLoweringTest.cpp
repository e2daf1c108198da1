/*
 * Tests how ListLowering lowers the list's volume while any reason holds it down and raises it
 * again once none does. The scripted player records each ramp, and the volume it reports is
 * compared with volumeLoweredBy for the same full volume and lowering. kBar and kLoweringDb are
 * passed to every call.
 */
#include "music/rules/ListLowering.h"
#include "ScriptedPlayer.h"
#include "music/rules/ListPlayer.h"
#include "platform/media/Volume.h"

#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

constexpr int kBar = 800;
constexpr double kLoweringDb = 12.0;

struct LoweringRig {
    ScriptedPlayer player;
    ListPlayerState lists;
    ListLowering lowering{player, lists};

    // An open song "a" gives the lowering something to ramp, and the open's calls are cleared so
    // only ramps are seen.
    LoweringRig() {
        player.setFileName("a");
        player.open();
        player.calls.clear();
    }
    void set(LoweringReason reason, bool on) { lowering.setLowered(reason, on, kBar, kLoweringDb); }
};

TEST(ListLowering, TheFirstReasonLowersTheMusicAndTheLastOneRaisesIt) {
    LoweringRig rig;
    // Guards the test: were the lowered level not below kBar, lowering and raising could not be
    // told apart.
    const int lowered = volumeLoweredBy(kBar, kLoweringDb);
    ASSERT_LT(lowered, kBar);

    rig.set(kLowerForAnnouncement, true);
    rig.set(kLowerForCue, true);
    rig.set(kLowerForAnnouncement, false); // the cue still holds it down
    // Three changes must give just one ramp: a second reason or the release of one while another
    // still holds changes nothing audible.
    EXPECT_EQ(rig.player.calls,
              QStringList{
                  QStringLiteral("rampVolume %1 %2").arg(lowered).arg(ListLowering::kLowerRampMs)});
    EXPECT_EQ(rig.lowering.volume(kBar, kLoweringDb), lowered);

    rig.set(kLowerForCue, false);
    EXPECT_EQ(rig.player.calls.constLast(),
              QStringLiteral("rampVolume %1 %2").arg(kBar).arg(ListLowering::kRaiseRampMs));
    EXPECT_EQ(rig.lowering.volume(kBar, kLoweringDb), kBar);
}

// The volume is lowered all the same: the next song opened takes it.
TEST(ListLowering, AListThatDoesNotPlayOrFadesOutIsNotRamped) {
    struct Case {
        const char* name;
        void (*setUp)(LoweringRig&);
    };
    const Case cases[] = {
        {"no song open", [](LoweringRig& rig) { rig.player.close(); }},
        {"the list fades out to its Stop", [](LoweringRig& rig) { rig.lists.fadingOut = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh rig so a closed player or a fade does not carry over.
        LoweringRig rig;
        c.setUp(rig);
        rig.player.calls.clear();
        rig.set(kLowerForAnnouncement, true);
        EXPECT_TRUE(rig.player.calls.isEmpty());
        EXPECT_EQ(rig.lowering.volume(kBar, kLoweringDb), volumeLoweredBy(kBar, kLoweringDb));
    }
}

} // namespace
} // namespace trelvan::test
