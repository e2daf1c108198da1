// What the desk shows with titles in place of paths, and the times it shows
// beside a playing cue or list: the texts alone, as tables.
#include "music/SongTitles.h"
#include "music/PlayerDisplay.h"

#include <QHash>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

TEST(SongTitlesTest, LengthsAsMinutesAndSecondsAndFromAnHourOnWithHours) {
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        {0, "0:00"},          {999, "0:00"},          {61'500, "1:01"},       {599'000, "9:59"},
        {3'599'999, "59:59"}, {3'600'000, "1:00:00"}, {3'725'000, "1:02:05"}, {-5'000, "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(lengthText(c.ms).toStdString(), c.text) << c.ms;
}

// The file name stands in for what the tags do not tell; the path's folders
// are never shown.
TEST(SongTitlesTest, TitleTextFromTheTagsAndTheFileNameWhereTheyAreMissing) {
    const QString path = QStringLiteral("/show/Musik/einritt.mp3");
    const struct {
        const char* name;
        std::optional<SongTags> tags;
        const char* text;
    } cases[] = {
        {"all tags", SongTags{"Radetzky-Marsch", "Wiener Philharmoniker", "", 185'000},
         "Wiener Philharmoniker \u2013 Radetzky-Marsch (3:05)"},
        {"no artist", SongTags{"Radetzky-Marsch", "", "", 185'000}, "Radetzky-Marsch (3:05)"},
        {"no title", SongTags{"", "Blaskapelle", "", 65'000},
         "Blaskapelle \u2013 einritt.mp3 (1:05)"},
        {"no tags", SongTags{"", "", "", 65'000}, "einritt.mp3 (1:05)"},
        {"no length", SongTags{"Marsch", "Kapelle", "", -1}, "Kapelle \u2013 Marsch"},
        {"not read yet", std::nullopt, "einritt.mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(songTitleText(path, c.tags).toStdString(), c.text) << c.name;
}

// A list's length adds up what is known; one entry not known yet makes it a
// lower bound, and an entry that is no song counts nothing.
TEST(SongTitlesTest, ListLengthsAreLowerBoundsWhileAnEntryIsUnknown) {
    const StringSongList list({"a.mp3", "b.mp3", "fehlt.mp3", "c.mp3"});
    QHash<QString, qint64> lengths{{"a.mp3", 60'000}, {"b.mp3", 90'000}, {"fehlt.mp3", 0}};
    const EntryLength lengthOf = [&](const QString& entry) -> std::optional<qint64> {
        if (!lengths.contains(entry))
            return std::nullopt;
        return lengths.value(entry);
    };
    ListLength whole = lengthOfEntries(list, 0, lengthOf);
    EXPECT_EQ(whole.ms, 150'000);
    EXPECT_FALSE(whole.complete);
    EXPECT_EQ(songCountWithLengthText(4, whole).toStdString(), "4 Songs, mind. 2:30");

    lengths.insert("c.mp3", 30'000);
    whole = lengthOfEntries(list, 0, lengthOf);
    EXPECT_EQ(songCountWithLengthText(4, whole).toStdString(), "4 Songs, 3:00");
    const ListLength fromSecond = lengthOfEntries(list, 1, lengthOf);
    EXPECT_EQ(fromSecond.ms, 120'000);
    EXPECT_TRUE(fromSecond.complete);
    EXPECT_EQ(lengthOfEntries(list, 4, lengthOf).ms, 0) << "past the last entry";
}

// Beside a playing song: the remaining time as ever, and with the option the
// time played and the time to the list's end.
TEST(SongTitlesTest, ElapsedRemainingAndListEndTexts) {
    const struct {
        qint64 lengthMs;
        qint64 positionMs;
        const char* elapsed;
        const char* remaining;
    } cases[] = {{185'000, 0, "0:00", "3:05 min."},
                 {185'000, 42'700, "0:42", "2:23 min."},
                 {185'000, 185'000, "3:05", "0:00 min."},
                 {185'000, 190'000, "3:10", "0:00 min."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positionMs);
        EXPECT_EQ(elapsedTimeText(c.positionMs).toStdString(), c.elapsed);
        EXPECT_EQ(remainingTimeText(c.lengthMs, c.positionMs).toStdString(), c.remaining);
    }
    EXPECT_EQ(listEndText({845'000, true}).toStdString(), "Listenende in 14:05");
    EXPECT_EQ(listEndText({4'000'000, false}).toStdString(), "Listenende in mind. 1:06:40");
}

} // namespace
} // namespace trelvan::test
