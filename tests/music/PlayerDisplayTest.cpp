/*
 * Checks the three text formatters of the player display against fixed tables of inputs and the
 * exact German strings expected for each.
 */
#include "music/PlayerDisplay.h"

#include <gtest/gtest.h>

#include <utility>

namespace trelvan {
namespace {

// The count is printed exactly as given and always with the plural, so 1 gives "1 Songs" and a
// negative count is neither clamped nor refused.
TEST(PlayerDisplayTest, SongCountText) {
    const std::pair<int, const char*> cases[] = {{0, "0 Songs"},
                                                 {1, "1 Songs"},
                                                 {12, "12 Songs"},
                                                 {-3, "-3 Songs"},
                                                 {100000, "100000 Songs"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(songCountText(count), text) << count;
}

TEST(PlayerDisplayTest, RemainingTimeText) {
    struct Case {
        qint64 length;
        qint64 position;
        const char* text;
    };
    // Remaining time is cut to whole seconds, not rounded: 59999 ms gives 0:59, and 185432 with
    // 12000 played gives 185 - 12 = 173 s = 2:53; minutes never roll into hours, so 7200000 ms
    // shows 120:00.
    const Case cases[] = {
        {185432, 12000, "2:53 min."}, {185432, 0, "3:05 min."},    {185432, 185432, "0:00 min."},
        {600000, 0, "10:00 min."},    {59999, 0, "0:59 min."},     {65000, 0, "1:05 min."},
        {2999, 1001, "0:01 min."}, // whole seconds of each, not of the difference
        {3178, 3239, "0:00 min."}, // played past an underestimated length
        {0, 0, "0:00 min."},          {7200000, 0, "120:00 min."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(remainingTimeText(c.length, c.position), c.text) << c.length << " " << c.position;
}

TEST(PlayerDisplayTest, VolumeLevelText) {
    // Full volume 1000 reads 0 dB, lower volumes read negative with the typographic minus sign
    // U+2212 rather than a hyphen, and zero or anything below reads "stumm".
    const std::pair<int, const char*> cases[] = {{0, "stumm"},
                                                 {1000, "0 dB"},
                                                 {500, "\u2212"
                                                       "8 dB"},
                                                 {100, "\u2212"
                                                       "28 dB"},
                                                 {-5, "stumm"}};
    for (const auto& [volume, text] : cases)
        EXPECT_EQ(volumeLevelText(volume), QString::fromUtf8(text)) << volume;
}

} // namespace
} // namespace trelvan
