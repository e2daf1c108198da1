#include "music/rules/ListPlayer.h"
#include "platform/errors/Exceptions.h"
#include "platform/media/Player.h"

#include <QCoreApplication>

#include <utility>

namespace trelvan {

namespace {

const QString kNothingPlayable = QStringLiteral(
    "Keiner der Titel der Liste kann abgespielt werden. Die Musik wurde angehalten.");
const QString kListEmpty =
    QStringLiteral("Die Liste enthält keine Titel mehr. Die Musik wurde angehalten.");

} // namespace

ListPlayer::ListPlayer(Player& player, SongList& background, SongList& breaks, ListSongFiles& files,
                       ListPlayerDisplay& display)
    : player_(player), background_(background), breaks_(breaks), files_(files), display_(display) {}

SongList& ListPlayer::otherList(const SongList& list) const {
    return &list == &background_ ? breaks_ : background_;
}

void ListPlayer::start(SongList& list, qint64 fromMs) {
    const int row = list.selectedRow();
    if (row < 0)
        return;
    if (!files_.isSong(giveEntryToPlayer(list, row)))
        return;
    openAndPlay(fromMs);
    showPlaying(list);
}

void ListPlayer::switchTo(SongList& list) {
    // An entry without a file would only silence the song that plays: then
    // nothing happens, as with the Play button.
    if (!selectedEntryIsSong(list))
        return;
    if (state_.playing)
        player_.stop();
    showButtonsIdle();
    state_.playing = false;
    // playing is false here, so a notice handled now cannot step on.
    QCoreApplication::processEvents();

    const int row = list.selectedRow();
    if (row < 0 || !selectedEntryIsSong(list)) {
        showIdle(); // gone while events were handled; nothing plays now
        return;
    }
    giveEntryToPlayer(list, row);
    openAndPlay();
    showPlaying(list);
    display_.showNotPlaying(otherList(list));
}

void ListPlayer::stop() {
    if (player_.isOpen())
        player_.stop();
    showIdle();
}

void ListPlayer::notice() {
    const int code = player_.error();
    const QString text = player_.errorMessage();
    if (code > 0) {
        display_.tellError(text);
        if (!state_.activeList)
            return;
        SongList& list = *state_.activeList;
        stop();
        QCoreApplication::processEvents();
        start(list); // again at the selected entry: the song that failed
        return;
    }
    // A song that played to its end reads position == track length; a stream
    // whose length was underestimated may read a little beyond.
    if (!state_.playing || !state_.activeList || !player_.isOpen() ||
        player_.position() < player_.trackLength())
        return;
    // A song that ends while its fade runs is the end of the list.
    if (state_.fadingOut)
        stop();
    else
        stepOn(*state_.activeList);
}

void ListPlayer::followPrepared() {
    std::optional<PreparedSong> song = std::exchange(state_.switching, std::nullopt);
    if (!song)
        song = std::exchange(state_.prepared, std::nullopt);
    if (!song || !state_.playing || !state_.activeList)
        return;
    // A song that ends while its fade runs is the end of the list.
    if (state_.fadingOut) {
        stop();
        return;
    }
    SongList& list = *state_.activeList;
    if (song->row >= list.size())
        return;
    showFollowing(list, song->row);
}

// While a song plays, the entry that follows it is copied and queued on the
// player, so that the step at the end is only a switch. The search is the one
// of the step: the marked entry, or the next that can be copied and decodes.
// An unchanged following entry keeps what is queued.
void ListPlayer::prepareFollowing() {
    if (!state_.playing || state_.fadingOut || !state_.activeList || !player_.canPrepareNext()) {
        dropPrepared();
        return;
    }
    SongList& list = *state_.activeList;
    const int marked = followingRowFrom(list, state_.nextSongIndex);
    if (state_.prepared && state_.prepared->row == marked &&
        state_.prepared->entry == list.entry(marked))
        return;
    dropPrepared();
    firstFollowingThat(list, [&](int row) { return queueFollowing(list, row); });
}

// Only the playing list has a following entry; a list that is stopped or
// waits has none, so an old mark never suggests what will play.
int ListPlayer::followingRow() const {
    if (!state_.playing || !state_.activeList)
        return -1;
    return followingRowFrom(*state_.activeList, state_.nextSongIndex);
}

int ListPlayer::followingRowFrom(const SongList& list, int nextSongIndex) const {
    return followingSongRow(list, nextSongIndex,
                            [this](const QString& entry) { return files_.canFollow(entry); });
}

void ListPlayer::dropPrepared() {
    if (!state_.prepared)
        return;
    // Taken already: the player switches to it in a moment.
    if (!player_.cancelNext())
        state_.switching = state_.prepared;
    state_.prepared.reset();
    files_.removeStagedCopy();
}

bool ListPlayer::selectedEntryIsSong(const SongList& list) const {
    const int row = list.selectedRow();
    return row >= 0 && files_.isSong(list.entry(row));
}

// The player is to play the entry at `row` itself (not a working copy); the
// entry after it follows. Returns the entry.
QString ListPlayer::giveEntryToPlayer(SongList& list, int row) {
    const QString path = list.entry(row);
    player_.setFileName(path);
    player_.setTrimDb(files_.matchingGainDb(path));
    display_.applyVolume(); // the song's first sound already at the list's level
    state_.nextSongIndex = row + 1;
    return path;
}

// A file that cannot be opened or played leaves the list idle, and the error
// goes on to the caller.
void ListPlayer::openAndPlay(qint64 fromMs) {
    // The player forgets what was queued for the medium it closes.
    dropPrepared();
    state_.switching.reset();
    try {
        player_.open();
        // Moved before the play, so that the song's start is never heard.
        if (fromMs > 0)
            player_.seek(fromMs);
        player_.play();
    } catch (const Exception&) {
        player_.close();
        showIdle();
        throw;
    }
}

// The song after the one that ended, from the working copy: the entry that
// followingRow() finds, which is the one marked in the list. An entry whose
// copy does not open is passed over too, once round the list at most; when
// none plays, the list stops and says so.
void ListPlayer::stepOn(SongList& list) {
    const int count = list.size();
    if (count == 0) {
        stopForGood(kListEmpty);
        return;
    }
    if (state_.nextSongIndex < 0 || state_.nextSongIndex >= count)
        state_.nextSongIndex = 0; // past the last song: round to the first
    if (player_.isOpen())
        player_.close();
    state_.playing = false;
    dropPrepared();
    state_.switching.reset();
    // The song before is never played again in place of a missing one.
    files_.removeWorkingCopy();
    try {
        if (firstFollowingThat(list, [&](int row) { return playFollowing(list, row); }))
            return;
    } catch (const Exception&) {
        // The working copy could not be written (a full disk): no later song
        // could be copied either, so the music stops and the error goes on.
        player_.close();
        showIdle();
        throw;
    }
    stopForGood(kNothingPlayable);
}

// Offers the following entries in turn to `take` until it takes one. The
// search only moves on round the list, so meeting the first entry tried again
// means that every entry has had its turn.
template <typename Take> bool ListPlayer::firstFollowingThat(SongList& list, Take take) {
    int firstTried = -1;
    int next = state_.nextSongIndex;
    for (int attempt = 0; attempt < list.size(); ++attempt) {
        const int row = followingRowFrom(list, next);
        if (row < 0 || row == firstTried)
            return false;
        if (firstTried < 0)
            firstTried = row;
        if (take(row))
            return true;
        next = row + 1;
    }
    return false;
}

bool ListPlayer::playFollowing(SongList& list, int row) {
    const QString entry = list.entry(row);
    if (!files_.makeWorkingCopy(entry))
        return false;
    player_.setWorkingCopy(files_.workingCopy(), entry);
    player_.setTrimDb(files_.matchingGainDb(entry));
    display_.applyVolume(); // the song's first sound already at the list's level
    list.select(row);
    state_.nextSongIndex = row + 1;
    try {
        player_.open();
        player_.play();
    } catch (const Exception&) {
        player_.close();
        return false;
    }
    showFollowing(list, row);
    return true;
}

// The entry at `row` plays as the song that followed: selected, its volume and
// length shown, and the one after it marked and prepared.
void ListPlayer::showFollowing(SongList& list, int row) {
    list.select(row);
    state_.nextSongIndex = row + 1;
    display_.applyVolume();
    display_.showTrackLength(player_.trackLength());
    state_.playing = true;
    showFollowingChanged();
}

void ListPlayer::showFollowingChanged() {
    display_.showFollowingSong();
    prepareFollowing();
}

// Copies the entry at `row` to the staged copy and queues it; false when it
// cannot be copied or does not decode, as the step would pass it over. A full
// disk only leaves nothing queued: the step at the end then reports it.
bool ListPlayer::queueFollowing(SongList& list, int row) {
    const QString entry = list.entry(row);
    try {
        if (!files_.stage(entry))
            return false;
    } catch (const Exception&) {
        return false;
    }
    if (!files_.stagedCopyPlays() || !player_.prepareNext(files_.stagedCopy(), files_.workingCopy(),
                                                          entry, files_.matchingGainDb(entry))) {
        files_.removeStagedCopy();
        return false;
    }
    state_.prepared = PreparedSong{row, entry};
    return true;
}

// The music has ended without the operator's Stop: the list shows it and tells why.
void ListPlayer::stopForGood(const QString& reason) {
    player_.close();
    showIdle();
    display_.tellError(reason);
}

// The list whose song has just started is shown playing; the player's volume
// applies to the newly opened medium.
void ListPlayer::showPlaying(SongList& list) {
    state_.fadingOut = false;
    display_.showPosition();
    display_.applyVolume();
    list.select(state_.nextSongIndex - 1);
    state_.activeList = &list;
    display_.showPlaying(list);
    state_.playing = true;
    showFollowingChanged();
}

void ListPlayer::showButtonsIdle() {
    state_.fadingOut = false; // every list command ends a fade
    display_.showButtonsIdle();
}

void ListPlayer::showIdle() {
    showButtonsIdle();
    state_.playing = false;
    display_.showIdle();
    showFollowingChanged();
}

} // namespace trelvan
