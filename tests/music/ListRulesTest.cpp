/*
 * Checks the list rules with plain lists and no desk. The seeded shuffle is compared with a
 * literal entry-by-entry model, and is tested for being a permutation, for determinism per seed,
 * and for reaching every order. The exchange within a list and the copy from another list are each
 * checked from a table of cases, for the list's contents and the entry to select afterwards.
 */
#include "music/ListRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace trelvan {
namespace {

// Entries "0" to "n-1". Sorting compares them as text, so "10" comes before "2", but both sides of
// the permutation check are sorted the same way.
QStringList numbered(int n) {
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(QString::number(i));
    return list;
}

// The shuffle taken literally: entry by entry, with the same draws.
QStringList shuffledOneByOne(QStringList entries, quint32 seed) {
    ShuffleRandom random(seed);
    const qsizetype n = entries.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The draw picks one of the first k entries not yet placed and moves it to the end of that
        // part. For example, with n = 3 a first draw of 5 gives 5 % 3 = 2, so entry 2 stays where
        // it is.
        const qsizetype k = n - i;
        entries.move(qsizetype(random.next() % quint32(k)), k - 1);
    }
    return entries;
}

TEST(ListRulesTest, ShuffleMovesEntriesExactlyLikeOneByOne) {
    // The sizes sit on both sides of 64 and 257, and the seeds include 0 and the largest 32-bit
    // value.
    for (int n : {0, 1, 2, 3, 7, 64, 65, 257, 1000}) {
        for (quint32 seed : {0u, 1u, 1700000000u, 0xFFFFFFFFu}) {
            QStringList list = numbered(n);
            shuffleEntries(list, seed);
            EXPECT_EQ(list, shuffledOneByOne(numbered(n), seed)) << n << " " << seed;
            QStringList sorted = list;
            std::sort(sorted.begin(), sorted.end());
            QStringList expected = numbered(n);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(sorted, expected) << "not a permutation";
        }
    }
}

TEST(ListRulesTest, ShuffleIsDeterministicPerSeedAndReachesEveryOrder) {
    QStringList a = numbered(20), b = numbered(20), c = numbered(20);
    shuffleEntries(a, 42);
    shuffleEntries(b, 42);
    shuffleEntries(c, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    std::set<QString> orders;
    // Over 200 consecutive seeds, all six orders of three entries must appear.
    for (quint32 seed = 1700000000; seed < 1700000200; ++seed) {
        QStringList three{"a", "b", "c"};
        shuffleEntries(three, seed);
        orders.insert(three.join(QString()));
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(ListRulesTest, DropWithinExchangesWithEntryUnderMouse) {
    struct Case {
        const char* name;
        int start;
        std::optional<int> target;
        QStringList after;
        DropResult result;
    };
    const QStringList five{"0", "1", "2", "3", "4"};
    // A missing target exchanges with the last entry. A start of -1 or out of range, a target out
    // of range, or a drop onto the same entry leaves the list alone.
    const Case cases[] = {
        {"0 onto 3", 0, 3, {"3", "1", "2", "0", "4"}, {true, 3}},
        {"3 onto 0", 3, 0, {"3", "1", "2", "0", "4"}, {true, 0}},
        {"below last exchanges with last", 1, std::nullopt, {"0", "4", "2", "3", "1"}, {true, 4}},
        {"last below last", 4, std::nullopt, five, {}},
        {"onto itself", 2, 2, five, {}},
        {"no selection at drag start", -1, 2, five, {}},
        {"stale start index", 7, 2, five, {}},
        {"stale target index", 1, 9, five, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList list = five;
        const DropResult result = dropWithin(list, c.start, c.target);
        EXPECT_EQ(list, c.after);
        EXPECT_EQ(result.changed, c.result.changed);
        // The expected results for the unchanged cases are default-built, so their selectIndex is
        // not compared.
        if (c.result.changed) {
            EXPECT_EQ(result.selectIndex, c.result.selectIndex);
        }
    }
    // An empty list with nothing selected and no target must stay unchanged.
    QStringList empty;
    EXPECT_FALSE(dropWithin(empty, -1, std::nullopt).changed);
}

TEST(ListRulesTest, DropCopyInsertsOrAppendsACopy) {
    struct Case {
        const char* name;
        QStringList target;
        int start;
        std::optional<int> at;
        QStringList after;
        DropResult result;
    };
    const QStringList abc{"a", "b", "c"};
    const QStringList source{"x", "y", "z"};
    // The source entry at `start` is inserted before the target entry, or appended when there is
    // no target. The new entry's index is the one to select.
    const Case cases[] = {
        {"onto entry 0", abc, 2, 0, {"z", "a", "b", "c"}, {true, 0}},
        {"onto entry 2", abc, 0, 2, {"a", "b", "x", "c"}, {true, 2}},
        {"below last appends", abc, 1, std::nullopt, {"a", "b", "c", "y"}, {true, 3}},
        {"into empty list", {}, 1, std::nullopt, {"y"}, {true, 0}},
        {"no selection at drag start", abc, -1, 1, abc, {}},
        {"stale start index", abc, 3, 1, abc, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList target = c.target;
        const DropResult result = dropCopy(target, source, c.start, c.at);
        EXPECT_EQ(target, c.after);
        EXPECT_EQ(result.changed, c.result.changed);
        if (c.result.changed) {
            EXPECT_EQ(result.selectIndex, c.result.selectIndex);
        }
    }
}

} // namespace
} // namespace trelvan
