/*
 * Keeps a plain string list's selection inside its entries, and finds the row that follows a
 * playing song by walking once round the list.
 */
#include "music/rules/SongList.h"

namespace trelvan {

void StringSongList::select(int row) {
    if (row >= 0 && row < size())
        selected_ = row;
}

void StringSongList::setEntries(QStringList entries) {
    entries_ = std::move(entries);
    if (selected_ >= size())
        selected_ = -1;
}

int followingSongRow(const SongList& list, int nextSongIndex,
                     const std::function<bool(const QString&)>& canFollow) {
    const int count = list.size();
    const int first = nextSongIndex >= 0 && nextSongIndex < count ? nextSongIndex : 0;
    for (int passed = 0; passed < count; ++passed) {
        // Starting from 2 in a list of 3, the rows tried are 2, 0 and 1; an empty list tries none
        // and gives -1.
        const int row = (first + passed) % count;
        if (canFollow(list.entry(row)))
            return row;
    }
    return -1;
}

} // namespace trelvan
