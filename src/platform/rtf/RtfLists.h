#pragma once

// The numbers of list paragraphs as the list table describes them: the
// number format, first number and text of each level, which list each
// override stands for, and the running count of each list.

#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace trelvan::rtf {

// One unit of a level's text: a byte in the level's font, or a character.
struct LevelTextUnit {
    char16_t code = 0;
    bool isByte = false;
};

struct ListLevelDefinition {
    static constexpr std::size_t kMaxTextUnits = 64;
    int numberFormat = 0; // \levelnfc
    int startAt = 1;
    int follow = 0; // 0 a TAB, 1 a space, 2 nothing after the number
    int font = -1;
    std::vector<LevelTextUnit> text; // \leveltext as written: its length first
    bool decoded = false;
    QString pattern; // the text; characters 0..8 stand for the levels' numbers
};

class ListNumbering {
public:
    static constexpr int kLevels = 9;

    // The list table.
    void beginList();
    void beginLevel();
    void setListId(int id);
    ListLevelDefinition* currentLevel(); // null outside a level

    // The list override table.
    void beginOverride();
    void setOverrideListId(int id);
    void setOverrideNumber(int number);

    // Counts one more paragraph of override `number` at `level` and returns
    // that level's definition; null when the override or level is unknown.
    ListLevelDefinition* advance(int number, int level);
    // The number of the paragraph counted last, as `level`'s pattern shows it.
    QString numberText(const ListLevelDefinition& level) const;

private:
    struct List {
        int id = -1;
        std::vector<ListLevelDefinition> levels;
    };
    struct Counters {
        std::array<int, kLevels> value{};
        std::array<bool, kLevels> started{};
    };

    std::vector<List> lists_;
    std::unordered_map<int, std::size_t> listIndex_; // \listid -> index in lists_
    bool inLevel_ = false;
    std::unordered_map<int, int> overrides_; // \ls number -> \listid
    int overrideListId_ = -1;
    int overrideNumber_ = -1;
    std::unordered_map<int, Counters> counters_; // by \listid
    std::size_t lastList_ = 0;
    const Counters* lastCounters_ = nullptr; // null before the first count
};

} // namespace trelvan::rtf
