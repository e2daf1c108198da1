/*
 * Reads an RTF byte text into a QTextDocument through DocumentWriter. run pulls tokens from the
 * lexer. Each '{' pushes a copy of the current GroupState and each '}' pops it, so character
 * properties, paragraph properties and the destination are all scoped to groups. Body text is
 * buffered as raw bytes in byteBuffer_, decoded into textBuffer_ in the current font's code page,
 * and flushed to the writer whenever the format, the group or the paragraph changes. Font, colour,
 * list and picture destinations fill their own tables instead. Formats are cached, so runs with
 * equal properties reuse one format and id.
 */
#include "RtfParser.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <utility>

namespace trelvan::rtf {
namespace {

constexpr std::size_t kMaxFontNameBytes = 256;
// Cell edges beyond the writer's column limit are not kept.
constexpr std::size_t kMaxCellEdges = DocumentWriter::kMaxColumns;
// Bound on the number of cached character formats; currentFormat empties the cache when it is
// full.
constexpr std::size_t kMaxCachedFormats = 64;

// A toggle word is on when it has no parameter or a non-zero one: \b and \b1 set bold, and \b0
// clears it.
bool flag(const Token& token) {
    return !token.hasParameter || token.parameter != 0;
}

// Image names are unique in the process: a document keeps resources it
// has cached under a name even after clear().
QString nextImageName() {
    // The counter is shared by every parser in the process, and the atomic increment keeps names
    // distinct even across threads.
    static std::atomic<int> counter{0};
    return QStringLiteral("rtf-image:%1").arg(counter.fetch_add(1));
}

} // namespace

RtfParser::RtfParser(std::string_view input, QTextDocument& document)
    : lexer_(input), document_(document), writer_(document) {
    stack_.reserve(64);
}

void RtfParser::run() {
    while (!finished_) {
        const Token token = lexer_.next();
        switch (token.type) {
        case Token::Type::End:
            finished_ = true;
            break;
        case Token::Type::GroupOpen:
            openGroup();
            break;
        case Token::Type::GroupClose:
            closeGroup();
            break;
        case Token::Type::ControlWord:
            // Tokens before the first '{', and tokens inside groups nested past kMaxDepth, are
            // dropped.
            if (overflowDepth_ > 0 || stack_.empty()) {
                // Binary data must be passed over even where nothing is read.
                if (token.word == "bin" && token.hasParameter)
                    lexer_.takeBinary(token.parameter);
                break;
            }
            controlWord(token);
            break;
        case Token::Type::ControlSymbol:
            if (overflowDepth_ == 0 && !stack_.empty())
                controlSymbol(token.symbol);
            break;
        case Token::Type::HexByte:
            if (overflowDepth_ == 0 && !stack_.empty())
                hexByte(token.byte);
            break;
        case Token::Type::Text:
            if (overflowDepth_ == 0 && !stack_.empty())
                textBytes(token.word);
            break;
        }
    }
    // stack_ is empty only when no group was ever opened, because closeGroup never pops the
    // outermost group.
    if (stack_.empty()) {
        writer_.finish(-1, QTextBlockFormat());
    } else {
        // A truncated file ends with the groups still open: keep what was read.
        flushText();
        const CachedBlock& block = currentBlockFormat();
        writer_.finish(block.id, block.format);
    }
    QTextOption option = document_.defaultTextOption();
    // \deftab is given in twips, so it is converted before Qt uses it as the tab distance.
    option.setTabStopDistance(twipsToPixels(defaultTab_));
    document_.setDefaultTextOption(option);
}

void RtfParser::openGroup() {
    skipCount_ = 0;
    starPending_ = false;
    // The outermost group starts from default properties, with the document's default font.
    if (stack_.empty()) {
        stack_.emplace_back();
        stack_.back().chars.font = defaultFont_;
        return;
    }
    // Past kMaxDepth, groups are only counted so that each matching '}' pairs up; nothing inside
    // them is read.
    if (overflowDepth_ > 0 || stack_.size() >= kMaxDepth) {
        ++overflowDepth_;
        return;
    }
    // Flushing first writes the buffered text with the outer format, before the inner group can
    // change it.
    flushText();
    // The inner group starts as a copy of the outer one, so it inherits the outer group's
    // properties and destination.
    GroupState inner = stack_.back();
    stack_.push_back(std::move(inner));
}

void RtfParser::closeGroup() {
    skipCount_ = 0;
    starPending_ = false;
    if (stack_.empty())
        return;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    // Text of the closing group is written with that group's own format before its state is
    // dropped.
    flushText();
    if (stack_.size() == 1) {
        // The document's own group has ended; what follows is not read.
        finished_ = true;
        return;
    }
    const Destination closing = state().destination;
    stack_.pop_back();
    // A font entry that ended without a ';' is committed when the font table closes; commitFont
    // ignores an entry with no number or no name.
    if (closing == Destination::FontTable)
        commitFont();
    // state() is now the outer group, so the picture is finished only when the group that opened
    // \pict closes, not when a plain group nested inside it closes.
    if (closing == Destination::Picture && state().destination != Destination::Picture)
        finishPicture();
}

bool RtfParser::consumeSkippedCharacter() {
    if (skipCount_ <= 0)
        return false;
    --skipCount_;
    return true;
}

void RtfParser::controlWord(const Token& token) {
    const Keyword keyword = lookupKeyword(token.word);
    // \bin data is taken from the lexer in every case, so its bytes are never read as RTF. The
    // whole block counts as one fallback unit.
    if (keyword.action == Action::Binary) {
        const std::string_view data = lexer_.takeBinary(token.hasParameter ? token.parameter : 0);
        if (!consumeSkippedCharacter())
            binary(data);
        starPending_ = false;
        return;
    }
    if (consumeSkippedCharacter())
        return;
    // \* applies only to the word that comes right after it.
    const bool starred = std::exchange(starPending_, false);
    GroupState& s = state();
    // Skip is inherited by nested groups, so everything below a skipped destination is ignored.
    if (s.destination == Destination::Skip)
        return;
    // A starred destination the reader knows, such as \*\listtable, is still entered. A starred
    // word that is no destination, or is a DestSkip word, makes the group skipped.
    if (starred && (!isDestination(keyword.action) || keyword.action == Action::DestSkip)) {
        // \* marks a destination that a reader that does not know it skips.
        flushText();
        s.destination = Destination::Skip;
        return;
    }
    if (isDestination(keyword.action)) {
        enterDestination(keyword.action);
        return;
    }
    switch (keyword.action) {
    case Action::UnicodeSkip:
        s.unicodeSkip = token.hasParameter ? std::clamp(token.parameter, 0, 16) : 1;
        return;
    case Action::Unicode: {
        if (!token.hasParameter)
            return;
        int value = token.parameter;
        if (value < 0)
            value += 65536;
        appendCharacter(value >= 0 && value <= 0xFFFF ? char16_t(value) : char16_t(0xFFFD));
        // The next s.unicodeSkip units are the fallback for this character and are dropped.
        skipCount_ = s.unicodeSkip;
        return;
    }
    case Action::CodePage:
        // Flushing decodes the bytes already buffered with the old code page before the code page
        // changes.
        flushText();
        documentCodePage_ = keyword.value;
        return;
    case Action::AnsiCodePage:
        flushText();
        if (token.hasParameter && token.parameter > 0 && token.parameter < 100000)
            documentCodePage_ = token.parameter;
        return;
    case Action::DefaultFont:
        if (token.hasParameter && token.parameter >= 0) {
            flushText();
            // The current group follows the new default font only if it was using the old default.
            if (s.chars.font == defaultFont_)
                s.chars.font = token.parameter;
            defaultFont_ = token.parameter;
        }
        return;
    case Action::DefaultTab:
        if (token.hasParameter && token.parameter > 0)
            defaultTab_ = std::min(token.parameter, 31680);
        return;
    default:
        break;
    }

    // Inside the tables and inside a picture, words only fill those tables; none of them reaches
    // the text.
    switch (s.destination) {
    case Destination::FontTable:
        if (keyword.action == Action::FontFamily)
            fontEntry_.styleHint = std::uint8_t(keyword.value);
        else
            fontTableWord(keyword.action, token);
        return;
    case Destination::ColorTable:
        if (keyword.action == Action::Red)
            red_ = std::clamp(token.parameter, 0, 255);
        else if (keyword.action == Action::Green)
            green_ = std::clamp(token.parameter, 0, 255);
        else if (keyword.action == Action::Blue)
            blue_ = std::clamp(token.parameter, 0, 255);
        return;
    case Destination::Picture:
        if (keyword.action == Action::PictureKind)
            picture_.kind = keyword.value;
        else
            pictureWord(keyword.action, token);
        return;
    case Destination::ListTable:
        listTableWord(keyword.action, token);
        return;
    case Destination::ListOverrideTable:
        listOverrideWord(keyword.action, token);
        return;
    case Destination::LevelText:
        return;
    default:
        break;
    }

    // Character properties are tried first, then paragraph properties, then the words that add
    // text or table structure.
    if (charProperty(keyword.action, token) || paraProperty(keyword, token))
        return;
    switch (keyword.action) {
    case Action::Character:
        appendCharacter(char16_t(keyword.value));
        break;
    case Action::Paragraph:
        paragraphBreak();
        break;
    case Action::Cell:
        cell();
        break;
    case Action::Row:
        row();
        break;
    case Action::NestedCell: // a table inside a cell is shown as tabbed lines
        appendCharacter(u'\t');
        break;
    case Action::NestedRow:
        paragraphBreak();
        break;
    case Action::RowDefaults:
        cellEdges_.clear();
        break;
    case Action::CellRightEdge:
        if (cellEdges_.size() < kMaxCellEdges)
            cellEdges_.push_back(clampTwips(token.parameter));
        break;
    default:
        break;
    }
}

void RtfParser::controlSymbol(char symbol) {
    if (consumeSkippedCharacter())
        return;
    if (symbol == '*') {
        starPending_ = true;
        return;
    }
    starPending_ = false;
    switch (symbol) {
    case '~':
        appendCharacter(0x00A0);
        break;
    case '-':
        appendCharacter(0x00AD);
        break;
    case '_':
        appendCharacter(0x2011);
        break;
    case '{':
    case '}':
    case '\\':
        // Inside the font table, an escaped brace or backslash belongs to the font name.
        if (state().destination == Destination::FontTable) {
            if (fontName_.size() < kMaxFontNameBytes)
                fontName_ += symbol;
        } else {
            appendCharacter(char16_t(symbol));
        }
        break;
    case '\r':
    case '\n': // a backslash before a line end stands for \par
        paragraphBreak();
        break;
    default:
        break;
    }
}

void RtfParser::textBytes(std::string_view bytes) {
    starPending_ = false;
    if (skipCount_ > 0) {
        const std::size_t skipped = std::min<std::size_t>(std::size_t(skipCount_), bytes.size());
        bytes.remove_prefix(skipped);
        skipCount_ -= int(skipped);
    }
    if (bytes.empty())
        return;
    switch (state().destination) {
    case Destination::Body:
        // Body bytes stay undecoded until a flush or a character forces decoding, so a run is
        // decoded in one call with the current font's code page. Hidden text is dropped.
        if (!state().chars.hidden) {
            beginParagraphContent();
            byteBuffer_.append(bytes);
        }
        break;
    case Destination::LevelText:
        for (char c : bytes)
            levelTextUnit(static_cast<unsigned char>(c), true);
        break;
    case Destination::FontTable:
        // A ';' ends one font entry. The name's bytes are kept raw and decoded at commit, in the
        // font's own code page.
        for (char c : bytes) {
            if (c == ';')
                commitFont();
            else if (fontName_.size() < kMaxFontNameBytes)
                fontName_ += c;
        }
        break;
    case Destination::ColorTable:
        // Only the ';' between entries matters here, since the components arrive as \red, \green
        // and \blue words.
        for (char c : bytes)
            if (c == ';')
                commitColour();
        break;
    case Destination::Picture:
        pictureHex(bytes);
        break;
    default:
        break;
    }
}

void RtfParser::hexByte(unsigned char byte) {
    starPending_ = false;
    if (consumeSkippedCharacter())
        return;
    const GroupState& s = state();
    if (s.destination == Destination::Body && !s.chars.hidden) {
        beginParagraphContent();
        byteBuffer_ += char(byte);
    } else if (s.destination == Destination::LevelText) {
        levelTextUnit(byte, true);
    } else if (s.destination == Destination::FontTable && fontName_.size() < kMaxFontNameBytes)
        fontName_ += char(byte);
}

// Binary data outside a picture is dropped.
void RtfParser::binary(std::string_view data) {
    if (state().destination == Destination::Picture)
        picture_.data.append(data.data(), qsizetype(data.size()));
}

void RtfParser::enterDestination(Action action) {
    // Body text written before the destination is flushed before the destination changes where
    // text goes.
    flushText();
    GroupState& s = state();
    switch (s.destination) {
    case Destination::Body:
        enterBodyDestination(action);
        break;
    case Destination::Container:
        enterContainerDestination(action);
        break;
    // Only \leveltext is read inside the list table; any other destination there is skipped.
    case Destination::ListTable:
        s.destination =
            action == Action::DestLevelText ? Destination::LevelText : Destination::Skip;
        break;
    case Destination::ShapeInstance:
        // A shape's properties: only a picture as a property's value is shown.
        if (action == Action::DestShapeValue)
            s.destination = Destination::ShapeValue;
        else if (action != Action::DestShapeProperty)
            s.destination = Destination::Skip;
        break;
    case Destination::ShapeValue:
        if (action == Action::DestPicture) {
            s.destination = Destination::Picture;
            // A fresh Picture is started for each \pict, so data from an earlier picture never
            // mixes in.
            picture_ = Picture{};
        } else {
            s.destination = Destination::Skip;
        }
        break;
    case Destination::Skip:
        break;
    default: // nothing nests inside the tables or a picture
        s.destination = Destination::Skip;
        break;
    }
}

void RtfParser::enterBodyDestination(Action action) {
    GroupState& s = state();
    switch (action) {
    case Action::DestFontTable:
        s.destination = Destination::FontTable;
        // Resets the entry being built; -1 means no \f has been seen yet.
        fontNumber_ = -1;
        fontEntry_ = FontEntry{};
        fontName_.clear();
        break;
    case Action::DestColorTable:
        s.destination = Destination::ColorTable;
        // -1 marks a component not given; commitColour reads an entry with none of them as the
        // automatic colour.
        red_ = green_ = blue_ = -1;
        break;
    case Action::DestPicture:
        s.destination = Destination::Picture;
        picture_ = Picture{};
        break;
    case Action::DestContainer:
        s.destination = Destination::Container;
        // Each container may show one shape picture; a \shprslt fallback after it is then dropped
        // by finishPicture.
        shapePictureShown_ = false;
        break;
    case Action::DestListTable:
        s.destination = Destination::ListTable;
        break;
    case Action::DestListOverrideTable:
        s.destination = Destination::ListOverrideTable;
        break;
    case Action::DestListText:
        // The document writes the list number itself, so startParagraph adds none for this
        // paragraph.
        listTextInParagraph_ = true;
        break;
    case Action::DestBody: // a body destination inside the body changes nothing
        break;
    case Action::DestShapeResult:
        s.inShapeResult = true;
        break;
    default:
        // Every other destination is skipped, including \leveltext and shape parts that appear
        // outside their container.
        s.destination = Destination::Skip;
        break;
    }
}

void RtfParser::enterContainerDestination(Action action) {
    GroupState& s = state();
    switch (action) {
    case Action::DestBody:
        s.destination = Destination::Body;
        break;
    case Action::DestShapeResult:
        s.destination = Destination::Body;
        s.inShapeResult = true;
        break;
    case Action::DestShapeInstance:
        s.destination = Destination::ShapeInstance;
        break;
    // A container nested in a container stays a container.
    case Action::DestContainer:
        break;
    default:
        s.destination = Destination::Skip;
        break;
    }
}

bool RtfParser::charProperty(Action action, const Token& token) {
    // This range test relies on Plain..NoSuperSub being contiguous in Action.
    if (action < Action::Plain || action > Action::NoSuperSub)
        return false;
    CharProps& c = state().chars;
    CharProps next = c;
    switch (action) {
    case Action::Plain:
        // \plain resets every character property but keeps the document's default font.
        next = CharProps{};
        next.font = defaultFont_;
        break;
    case Action::Bold:
        next.bold = flag(token);
        break;
    case Action::Italic:
        next.italic = flag(token);
        break;
    case Action::Underline:
        next.underline = flag(token);
        break;
    case Action::UnderlineNone:
        next.underline = false;
        break;
    case Action::Strike:
        next.strike = flag(token);
        break;
    case Action::Hidden:
        next.hidden = flag(token);
        break;
    case Action::Font:
        if (token.hasParameter)
            next.font = token.parameter;
        break;
    case Action::FontSize:
        next.halfPoints =
            token.hasParameter && token.parameter > 0 ? std::clamp(token.parameter, 2, 2000) : 24;
        break;
    case Action::Foreground:
        // A negative colour index is read as 0.
        next.foreground = std::max(token.parameter, 0);
        break;
    case Action::Background:
    case Action::Highlight:
        next.background = std::max(token.parameter, 0);
        break;
    case Action::Superscript:
        next.vertical = 1;
        break;
    case Action::Subscript:
        next.vertical = -1;
        break;
    case Action::NoSuperSub:
        next.vertical = 0;
        break;
    default:
        return false;
    }
    // Flushing only on a real change keeps repeated words such as \b\b from splitting a run.
    if (!(next == c)) {
        flushText(); // the text so far keeps the format it was written in
        state().chars = next;
    }
    return true;
}

bool RtfParser::paraProperty(const Keyword& keyword, const Token& token) {
    // Paragraph properties belong to the whole paragraph, so they need no
    // flush: the paragraph takes them when it ends.
    ParaProps& p = state().para;
    // Computed for every word; only the words that take a distance use it.
    const int twips = clampTwips(token.parameter);
    switch (keyword.action) {
    case Action::ParagraphDefaults:
        // \pard resets every paragraph property to the ParaProps defaults, including tab stops,
        // the table flag and the list.
        p = ParaProps{};
        break;
    case Action::Alignment:
        p.alignment = std::uint8_t(keyword.value);
        break;
    case Action::LeftIndent:
        p.leftIndent = twips;
        break;
    case Action::RightIndent:
        p.rightIndent = twips;
        break;
    case Action::FirstIndent:
        p.firstIndent = twips;
        break;
    case Action::SpaceBefore:
        p.spaceBefore = std::max(twips, 0);
        break;
    case Action::SpaceAfter:
        p.spaceAfter = std::max(twips, 0);
        break;
    case Action::LineSpacing:
        p.lineSpacing = twips;
        break;
    case Action::LineMultiple:
        p.lineMultiple = flag(token);
        break;
    case Action::TabKind:
        p.pendingTabKind = std::uint8_t(keyword.value);
        break;
    case Action::BarTab:
        // \tb stores no stop; it only clears a kind given before it.
        p.pendingTabKind = 0;
        break;
    case Action::TabPosition:
        // The stop takes the kind set by an earlier \tqr, \tqc or \tqdec, and that kind then
        // lapses.
        addTabStop(p, TabStop{std::max(twips, 0), p.pendingTabKind});
        p.pendingTabKind = 0;
        break;
    case Action::InTable:
        p.inTable = true;
        break;
    case Action::TableLevel:
        // \itap0 means outside any table. Any higher level counts simply as inside a table, since
        // nested cells are shown as tabbed lines.
        p.inTable = token.parameter > 0;
        break;
    case Action::ListOverride:
        p.listOverride = std::max(token.parameter, 0);
        break;
    case Action::ListLevel:
        // Clamped so that advance always gets a level in 0..kLevels-1.
        p.listLevel = std::uint8_t(std::clamp(token.parameter, 0, ListNumbering::kLevels - 1));
        break;
    default:
        return false;
    }
    return true;
}

void RtfParser::addTabStop(ParaProps& props, TabStop stop) {
    // Kept in ascending order, as the text layout expects; a second stop at
    // the same place replaces the first.
    TabStop* begin = props.tabs.data();
    TabStop* end = begin + props.tabCount;
    TabStop* at = std::lower_bound(
        begin, end, stop, [](const TabStop& a, const TabStop& b) { return a.twips < b.twips; });
    // Adding 720 and then 1080 to the stops 720 and 1440: the new 720 replaces the equal stop, and
    // 1080 lands before 1440, which moves up one place.
    if (at != end && at->twips == stop.twips) {
        *at = stop;
        return;
    }
    // Stops beyond kMaxTabs are dropped, though a stop at an equal position is still replaced
    // above.
    if (props.tabCount >= ParaProps::kMaxTabs)
        return;
    std::move_backward(at, end, end + 1);
    *at = stop;
    ++props.tabCount;
}

void RtfParser::fontTableWord(Action action, const Token& token) {
    switch (action) {
    case Action::Font:
        if (fontNumber_ >= 0 && !fontName_.empty())
            commitFont(); // the writer left out the semicolon
        // A \f without a number starts no entry, and commitFont then drops its name.
        fontNumber_ = token.hasParameter ? token.parameter : -1;
        break;
    case Action::FontCharset:
        fontEntry_.codePage = codePageForCharset(token.parameter);
        break;
    case Action::FontCodePage:
        // \cpg gives the code page directly, replacing what \fcharset mapped to when \cpg comes
        // after it.
        if (token.parameter > 0 && token.parameter < 100000)
            fontEntry_.codePage = token.parameter;
        break;
    default:
        break;
    }
}

void RtfParser::pictureWord(Action action, const Token& token) {
    const int value = token.parameter;
    switch (action) {
    case Action::PictureWidth:
        // Each size and scale is clamped to a bounded range before finishPicture multiplies them.
        picture_.width = std::clamp(value, 0, 100000);
        break;
    case Action::PictureHeight:
        picture_.height = std::clamp(value, 0, 100000);
        break;
    case Action::PictureGoalWidth:
        picture_.goalWidth = std::clamp(value, 0, 31680);
        break;
    case Action::PictureGoalHeight:
        picture_.goalHeight = std::clamp(value, 0, 31680);
        break;
    case Action::PictureScaleX:
        picture_.scaleX = std::clamp(value, 1, 1000);
        break;
    case Action::PictureScaleY:
        picture_.scaleY = std::clamp(value, 1, 1000);
        break;
    default:
        break;
    }
}

void RtfParser::listTableWord(Action action, const Token& token) {
    switch (action) {
    case Action::ListStart:
        lists_.beginList();
        return;
    case Action::ListLevelStart:
        lists_.beginLevel();
        return;
    case Action::ListId:
        lists_.setListId(token.parameter);
        return;
    default:
        break;
    }
    // Level properties are set only inside a \listlevel that the list kept.
    ListLevelDefinition* level = lists_.currentLevel();
    if (level == nullptr)
        return;
    switch (action) {
    case Action::LevelNumberFormat:
        level->numberFormat = token.parameter;
        break;
    case Action::LevelStartAt:
        level->startAt = std::clamp(token.parameter, 0, 32767);
        break;
    case Action::LevelFollow:
        level->follow = token.parameter;
        break;
    case Action::Font:
        // The level's font picks the code page its text is decoded with.
        level->font = token.parameter;
        break;
    default:
        break;
    }
}

void RtfParser::listOverrideWord(Action action, const Token& token) {
    switch (action) {
    case Action::ListOverrideStart:
        lists_.beginOverride();
        break;
    case Action::ListId:
        lists_.setOverrideListId(token.parameter);
        break;
    case Action::ListOverride:
        lists_.setOverrideNumber(token.parameter);
        break;
    default:
        break;
    }
}

void RtfParser::levelTextUnit(char16_t code, bool isByte) {
    ListLevelDefinition* level = lists_.currentLevel();
    // Level text beyond kMaxTextUnits units is dropped.
    if (level != nullptr && level->text.size() < ListLevelDefinition::kMaxTextUnits)
        level->text.push_back(LevelTextUnit{code, isByte});
}

void RtfParser::decodeLevelText(ListLevelDefinition& level) {
    // Decoded only once, on the first paragraph that uses the level; later calls return at once.
    if (std::exchange(level.decoded, true) || level.text.empty())
        return;
    // The first unit is the length of the text that follows.
    const std::size_t end = std::min<std::size_t>(level.text.size(), level.text.front().code + 1u);
    const int codePage = fontCodePage(level.font);
    std::string bytes;
    for (std::size_t i = 1; i < end; ++i) {
        const LevelTextUnit unit = level.text[i];
        // Printable bytes are gathered and decoded together in the font's code page. A byte below
        // 0x20 is a level-number placeholder and goes in as it is, after the bytes gathered before
        // it are decoded, so the order holds.
        if (unit.isByte && unit.code >= 0x20) {
            bytes += char(unit.code);
            continue;
        }
        decoder_.append(codePage, bytes, level.pattern);
        bytes.clear();
        if (unit.isByte) // a placeholder for a level's number
            level.pattern += QChar(unit.code);
        else
            level.pattern +=
                QChar(codePage == kSymbolCodePage ? fromSymbolPrivateUse(unit.code) : unit.code);
    }
    decoder_.append(codePage, bytes, level.pattern);
}

void RtfParser::startParagraph() {
    paragraphStarted_ = true;
    const ParaProps& para = state().para;
    // No automatic number is added when the document wrote its own list text or when the paragraph
    // belongs to no list.
    if (listTextInParagraph_ || para.listOverride <= 0)
        return;
    ListLevelDefinition* level = lists_.advance(para.listOverride, para.listLevel);
    if (level == nullptr)
        return;
    decodeLevelText(*level);
    // Bytes buffered before the number are decoded first, so they stay ahead of it in the text.
    decodeBytes();
    textBuffer_ += lists_.numberText(*level);
}

void RtfParser::endParagraphState() {
    paragraphStarted_ = false;
    listTextInParagraph_ = false;
}

void RtfParser::appendCharacter(char16_t character) {
    const GroupState& s = state();
    if (s.destination == Destination::LevelText) {
        levelTextUnit(character, false);
        return;
    }
    // Characters outside body text, or inside hidden text, are dropped.
    if (s.destination != Destination::Body || s.chars.hidden)
        return;
    beginParagraphContent();
    // Buffered bytes come before this character, so they are decoded first to keep the order.
    decodeBytes();
    if (character >= 0xF020 && character <= 0xF0FF && currentCodePage() == kSymbolCodePage)
        character = fromSymbolPrivateUse(character);
    textBuffer_ += QChar(character);
}

void RtfParser::decodeBytes() {
    if (byteBuffer_.empty())
        return;
    // All buffered bytes share one font, because every font change flushes the buffer first.
    decoder_.append(currentCodePage(), byteBuffer_, textBuffer_);
    byteBuffer_.clear();
}

void RtfParser::flushText() {
    decodeBytes();
    if (textBuffer_.isEmpty())
        return;
    // Sanitising can remove everything, for example a run made only of control characters; then
    // nothing is written.
    sanitizeText(textBuffer_, false);
    if (!textBuffer_.isEmpty()) {
        // Table mode follows the paragraph's table flag before the text is written, so the text
        // lands inside or outside the table.
        syncTableMode();
        const CachedFormat& format = currentFormat();
        writer_.text(textBuffer_, format.id, format.format);
    }
    textBuffer_.clear();
}

void RtfParser::syncTableMode() {
    const bool wanted = state().para.inTable;
    if (wanted && !writer_.inTable())
        writer_.enterTable();
    else if (!wanted && writer_.inTable())
        writer_.leaveTable();
}

void RtfParser::paragraphBreak() {
    if (state().destination != Destination::Body)
        return;
    if (!state().chars.hidden)
        beginParagraphContent(); // an empty list paragraph still shows its number
    flushText();
    syncTableMode();
    // Paragraph properties are read at the break, so the last \pard or alignment word before \par
    // decides them.
    const CachedBlock& block = currentBlockFormat();
    const CachedFormat& format = currentFormat();
    writer_.endParagraph(block.id, block.format, format.id, format.format);
    endParagraphState();
}

void RtfParser::cell() {
    if (state().destination != Destination::Body)
        return;
    flushText();
    // A \cell opens a table even without \intbl.
    writer_.enterTable();
    writer_.endCell(currentBlockFormat().format);
    endParagraphState();
}

void RtfParser::row() {
    if (state().destination != Destination::Body)
        return;
    flushText();
    // The row's cell right edges come from the last \trowd and the \cellx words after it.
    writer_.endRow(cellEdges_);
}

int RtfParser::currentCodePage() const {
    return fontCodePage(stack_.back().chars.font);
}

int RtfParser::fontCodePage(int font) const {
    const auto found = fonts_.find(font);
    // A font whose code page is 0 (the ANSI or default character set), or a font missing from the
    // table, follows the document's code page.
    if (found != fonts_.end() && found->second.codePage != 0)
        return found->second.codePage;
    return documentCodePage_;
}

const RtfParser::CachedFormat& RtfParser::currentFormat() {
    const CharProps& props = state().chars;
    // A linear search over at most kMaxCachedFormats entries. When the cache is full it is
    // emptied, and later formats get new ids.
    for (const CachedFormat& cached : formatCache_)
        if (cached.props == props)
            return cached;
    if (formatCache_.size() >= kMaxCachedFormats)
        formatCache_.clear();
    const auto font = fonts_.find(props.font);
    // Ids only grow, so a new format never reuses the id of an earlier one, even after a clear.
    // The returned reference points into formatCache_ and holds only until the next push or clear.
    formatCache_.push_back(
        CachedFormat{props, nextFormatId_++,
                     charFormat(props, font == fonts_.end() ? nullptr : &font->second, colours_)});
    return formatCache_.back();
}

const RtfParser::CachedBlock& RtfParser::currentBlockFormat() {
    const ParaProps& props = state().para;
    // A single-entry cache: the id changes each time the paragraph properties differ from the last
    // ones, and a negative id means nothing is cached yet.
    if (cachedBlock_.id < 0 || !(cachedPara_ == props)) {
        cachedPara_ = props;
        cachedBlock_.format = blockFormat(props);
        ++cachedBlock_.id;
    }
    return cachedBlock_;
}

void RtfParser::commitFont() {
    if (fontNumber_ >= 0 && !fontName_.empty()) {
        QString name;
        // The name's bytes are decoded in the font's own code page, or else in the document's.
        decoder_.append(fontEntry_.codePage != 0 ? fontEntry_.codePage : documentCodePage_,
                        fontName_, name);
        sanitizeText(name, false);
        fontEntry_.family = name.trimmed();
        // The Symbol font draws its own characters whatever character set it
        // is said to have.
        if (fontEntry_.family.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
            fontEntry_.codePage = kSymbolCodePage;
        fonts_[fontNumber_] = fontEntry_;
        // Cached formats were built from the old font table, so they are dropped.
        formatCache_.clear();
    }
    // The entry is reset whether or not it was stored.
    fontNumber_ = -1;
    fontEntry_ = FontEntry{};
    fontName_.clear();
}

// "\red255;" gives the colour (255, 0, 0), since missing components become 0. Each ';' adds one
// entry, so \cfN indexes the Nth entry.
void RtfParser::commitColour() {
    // An entry without components is the automatic colour.
    colours_.push_back(red_ < 0 && green_ < 0 && blue_ < 0
                           ? QColor()
                           : QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)));
    red_ = green_ = blue_ = -1;
    // Formats hold colours taken from colours_, so the cache is rebuilt.
    formatCache_.clear();
}

// Characters with no hex value, such as line breaks, are passed over. An odd nibble waits in
// highNibble for the next run, so "8" followed by "9" gives the byte 0x89.
void RtfParser::pictureHex(std::string_view bytes) {
    for (char c : bytes) {
        const int nibble = hexDigitValue(c);
        if (nibble < 0)
            continue;
        if (picture_.highNibble < 0) {
            picture_.highNibble = nibble;
        } else {
            picture_.data.append(char(picture_.highNibble * 16 + nibble));
            picture_.highNibble = -1;
        }
    }
}

void RtfParser::finishPicture() {
    // The picture is taken out and reset first, so every return below leaves an empty picture for
    // the next \pict.
    Picture picture = std::move(picture_);
    picture_ = Picture{};
    // Called after the picture's group was popped, so state() is the group around it.
    const GroupState& s = state();
    const bool shapePicture = s.destination == Destination::ShapeValue;
    // The picture is dropped when its format is not PNG or JPEG, it has no data, the text is
    // hidden, it sits in neither the body nor a shape value, or it is the \shprslt fallback after
    // this container's shape picture was already shown.
    if (picture.kind == 0 || picture.data.isEmpty() || s.chars.hidden ||
        (s.destination != Destination::Body && !shapePicture) ||
        (s.inShapeResult && shapePictureShown_))
        return;

    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.kind == 1 ? "png" : "jpeg");
    // The header gives the size before any pixel is decoded, so oversized images are refused
    // without decoding them.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return;
    const qint64 pixels = qint64(size.width()) * size.height();
    // A per-image and a per-document pixel budget both apply; only images actually decoded count
    // towards the document's budget.
    if (pixels > kMaxImagePixels || imagePixels_ + pixels > kMaxDocumentPixels)
        return;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return;
    imagePixels_ += pixels;

    // Shown at the size the writer asked for, else at the picture's own.
    const double width =
        (picture.goalWidth > 0 ? twipsToPixels(picture.goalWidth) : double(image.width())) *
        picture.scaleX / 100.0;
    // As with the width, \pichgoal 1440 with \picscaley 50 gives half of twipsToPixels(1440).
    // Without a goal, the image's own pixel height is scaled.
    const double height =
        (picture.goalHeight > 0 ? twipsToPixels(picture.goalHeight) : double(image.height())) *
        picture.scaleY / 100.0;
    const QString name = nextImageName();
    // The image is stored in the document under its unique name, and the image format below refers
    // to it by that name.
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(std::clamp(width, 1.0, 4000.0));
    format.setHeight(std::clamp(height, 1.0, 4000.0));
    // Text before the picture is written first, so the picture follows it.
    beginParagraphContent();
    flushText();
    syncTableMode();
    writer_.image(format);
    if (shapePicture)
        shapePictureShown_ = true;
}

} // namespace trelvan::rtf
