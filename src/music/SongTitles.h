#pragma once

// How songs are shown when the desk shows titles in place of paths, and the
// lengths of lists. The entries themselves stay paths: only what is drawn
// changes.

#include "music/rules/SongList.h"
#include "platform/media/SongTags.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace trelvan {

// A length as "m:ss", from an hour on "h:mm:ss"; whole seconds, truncated.
QString lengthText(qint64 ms);

// "Interpret – Titel (m:ss)" from the tags of the song at `path`; the file
// name stands in for a missing title, and a missing artist is left out. No
// length where the file does not tell it; just the file name while nothing is
// known of the file.
QString songTitleText(const QString& path, const std::optional<SongTags>& tags);

// The length of a run of entries: `complete` is false when the length of at
// least one of them is not known (yet), so `ms` is a lower bound.
struct ListLength {
    qint64 ms = 0;
    bool complete = true;
};

// The length of one entry: 0 for one that never plays (no song), none while
// it is not known.
using EntryLength = std::function<std::optional<qint64>(const QString& entry)>;

// The entries of `list` from `firstRow` to its end, added up.
ListLength lengthOfEntries(const SongList& list, int firstRow, const EntryLength& lengthOf);

// The count under a list with its length: "12 Songs, 43:10"; "mind." before a
// length that is a lower bound.
QString songCountWithLengthText(int count, const ListLength& length);

// The time a song has played, shown beside its bar: "m:ss".
QString elapsedTimeText(qint64 positionMs);

// How long the playing list has until its last entry has played through:
// the rest of the current song and the entries after it.
QString listEndText(const ListLength& untilEnd);

} // namespace trelvan
