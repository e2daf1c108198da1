/*
 * Keeps the list table and list override table of an RTF document and counts its list paragraphs.
 * The list-table calls build List entries with up to kLevels level definitions each, and the
 * override calls map each \ls number to a \listid. advance finds a paragraph's list through that
 * map, bumps its counter and remembers it. numberText must come after advance, since it formats
 * the counters advance left behind, using each level's number format.
 */
#include "RtfLists.h"

#include <algorithm>

namespace trelvan::rtf {
namespace {

// Caps on how many lists and override mappings are kept, so a document cannot grow these tables
// without bound.
constexpr std::size_t kMaxLists = 4096;
constexpr std::size_t kMaxOverrides = 4096;

// Greedy: each step takes the largest value that still fits. 1994 gives m, cm, xc, iv, that is
// "mcmxciv". Callers pass only 1..3999.
QString romanNumber(int value) {
    static constexpr std::pair<int, const char*> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto& [amount, digits] : kDigits)
        for (; value >= amount; value -= amount)
            text += QLatin1String(digits);
    return text;
}

// A, B ... Z, AA, BB ...: the letter repeats once more every 26 numbers.
QString letterNumber(int value) {
    // For 28, index is 1, which gives 'a' + 1, and repeat is 2, so the result is "bb". value must
    // be at least 1, and the repeat is capped at 50 letters.
    const int index = (value - 1) % 26;
    const int repeat = std::min((value - 1) / 26 + 1, 50);
    return QString(repeat, QChar(u'a' + index));
}

// numberFormat is the level's \levelnfc: 1 and 2 give upper and lower Roman, 3 and 4 upper and
// lower letters, 22 a leading zero below 10 (7 gives "07"), 23 and 255 nothing, and any other
// value decimal. Values that the Roman or letter forms cannot show fall back to decimal.
QString formatNumber(int value, int numberFormat) {
    switch (numberFormat) {
    case 1:
    case 2:
        if (value < 1 || value > 3999)
            return QString::number(value);
        return numberFormat == 1 ? romanNumber(value).toUpper() : romanNumber(value);
    case 3:
    case 4:
        if (value < 1)
            return QString::number(value);
        return numberFormat == 3 ? letterNumber(value).toUpper() : letterNumber(value);
    case 22:
        return value >= 0 && value < 10 ? QStringLiteral("0") + QString::number(value)
                                        : QString::number(value);
    case 23:  // a bullet: the level's text is all there is
    case 255: // no number
        return {};
    default:
        return QString::number(value);
    }
}

} // namespace

void ListNumbering::beginList() {
    inLevel_ = false;
    if (lists_.size() < kMaxLists)
        lists_.emplace_back();
}

// A list holds at most kLevels levels. A further \listlevel leaves inLevel_ false, so the words of
// that level are dropped.
void ListNumbering::beginLevel() {
    inLevel_ = false;
    if (lists_.empty() || lists_.back().levels.size() >= std::size_t(kLevels))
        return;
    lists_.back().levels.emplace_back();
    inLevel_ = true;
}

// A repeated \listid makes the index point at the later list.
void ListNumbering::setListId(int id) {
    if (lists_.empty())
        return;
    lists_.back().id = id;
    listIndex_[id] = lists_.size() - 1;
}

ListLevelDefinition* ListNumbering::currentLevel() {
    return inLevel_ ? &lists_.back().levels.back() : nullptr;
}

void ListNumbering::beginOverride() {
    overrideListId_ = -1;
    overrideNumber_ = -1;
}

// \listid and \ls may come in either order within an override: whichever arrives second records
// the mapping. Only numbers above 0 are kept.
void ListNumbering::setOverrideListId(int id) {
    overrideListId_ = id;
    if (overrideNumber_ > 0 && overrides_.size() < kMaxOverrides)
        overrides_[overrideNumber_] = id;
}

void ListNumbering::setOverrideNumber(int number) {
    overrideNumber_ = number;
    if (overrideListId_ != -1 && number > 0 && overrides_.size() < kMaxOverrides)
        overrides_[number] = overrideListId_;
}

ListLevelDefinition* ListNumbering::advance(int number, int level) {
    const auto override = overrides_.find(number);
    if (override == overrides_.end() || level < 0 || level >= kLevels)
        return nullptr;
    const auto index = listIndex_.find(override->second);
    if (index == listIndex_.end())
        return nullptr;
    List* list = &lists_[index->second];
    if (std::size_t(level) >= list->levels.size())
        return nullptr;

    // Counters are keyed by \listid, so every override of one list shares one count.
    Counters& counters = counters_[list->id];
    const auto at = std::size_t(level);
    // The first paragraph at a level takes that level's startAt, and each later one adds 1, up to
    // 1000000. Levels 0, 1, 1, 0, 1 with startAt 1 give 1, 1.1, 1.2, 2, 2.1, because the loop
    // below restarts every deeper level.
    if (counters.started[at] && counters.value[at] < 1000000)
        ++counters.value[at];
    else if (!counters.started[at])
        counters.value[at] = list->levels[at].startAt;
    counters.started[at] = true;
    for (std::size_t deeper = at + 1; deeper < std::size_t(kLevels); ++deeper)
        counters.started[deeper] = false; // a deeper level starts again after this one
    lastList_ = index->second;
    // This points into counters_. Elements of an unordered_map keep their address across
    // rehashing, so the pointer stays valid while other lists are counted.
    lastCounters_ = &counters;
    return &list->levels[at];
}

QString ListNumbering::numberText(const ListLevelDefinition& level) const {
    QString text;
    for (QChar c : level.pattern) {
        const char16_t code = c.unicode();
        // Characters below kLevels are placeholders. Each becomes the counter of that level in the
        // last-counted list, shown in that level's own format, or the level's startAt if it has
        // not started. Placeholders beyond the list's levels give nothing. The pattern [0, '.', 1]
        // with decimal counters 2 and 3 gives "2.3".
        if (code >= std::size_t(kLevels)) {
            text += c;
            continue;
        }
        if (lastCounters_ == nullptr || code >= lists_[lastList_].levels.size())
            continue;
        const ListLevelDefinition& shown = lists_[lastList_].levels[code];
        const int value = lastCounters_->started[code] ? lastCounters_->value[code] : shown.startAt;
        text += formatNumber(value, shown.numberFormat);
    }
    switch (level.follow) {
    case 1:
        return text + QLatin1Char(' ');
    case 2:
        return text;
    default:
        return text + QLatin1Char('\t');
    }
}

} // namespace trelvan::rtf
