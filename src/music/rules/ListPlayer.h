#pragma once

// The list player: the background or the break list plays on one player
// without end. Play, switching by double-click, Stop, the step to the next
// song at the end of one (or the switch to the song prepared to follow it),
// and the errors that stop the music. It knows no widget: it works on the
// player, the two lists and the two small interfaces below, which the desk
// (or a test) provides.

#include "music/rules/SongList.h"

#include <QString>

#include <optional>

namespace trelvan {

class Player;

// An entry of the playing list whose copy waits on the player to follow the
// song that plays without a gap.
struct PreparedSong {
    int row = -1;
    QString entry;
};

// Whether a list plays and steps on at the end of its song, which list, and
// which entry follows.
struct ListPlayerState {
    bool playing = false;
    bool fadingOut = false; // stop all or Stop: the list stops when its fade has run
    int nextSongIndex = 0;
    SongList* activeList = nullptr;        // none until a list has been started
    std::optional<PreparedSong> prepared;  // queued on the player
    std::optional<PreparedSong> switching; // taken by the player, not yet heard
};

// The songs' files as the list player uses them: every song that follows
// another is played from a working copy, and the one to follow is staged
// beside it while the song before plays.
class ListSongFiles {
public:
    virtual ~ListSongFiles() = default;
    // An entry is played only when it names an existing file.
    virtual bool isSong(const QString& entry) const = 0;
    // An entry the step at the end of a song can copy and play.
    virtual bool canFollow(const QString& entry) const = 0;
    virtual QString workingCopy() const = 0;
    virtual QString stagedCopy() const = 0;
    // Replaces the working copy by a copy of `entry`; false when the entry
    // cannot be copied. Throws Exception when the copy cannot be written.
    virtual bool makeWorkingCopy(const QString& entry) = 0;
    virtual void removeWorkingCopy() = 0;
    // Copies `entry` to the staged copy; false when it cannot be copied.
    // Throws Exception when the copy cannot be written.
    virtual bool stage(const QString& entry) = 0;
    // True when the staged copy decodes as sound.
    virtual bool stagedCopyPlays() const = 0;
    virtual void removeStagedCopy() = 0;
    // The level in dB that brings the song at `entry` to the common loudness.
    virtual double matchingGainDb(const QString& entry) = 0;
};

// What the list player shows and tells. Called in the order the steps
// happen; none of these may play, stop or select anything.
class ListPlayerDisplay {
public:
    virtual ~ListPlayerDisplay() = default;
    // The player's volume for the song just given to it.
    virtual void applyVolume() = 0;
    // The position and the time left of the song that plays.
    virtual void showPosition() = 0;
    // `list` has just started: its buttons, bar and colours.
    virtual void showPlaying(SongList& list) = 0;
    // After a switch the other list no longer looks as if it played.
    virtual void showNotPlaying(SongList& list) = 0;
    // Both Play buttons enabled, both Stop buttons disabled.
    virtual void showButtonsIdle() = 0;
    // Nothing plays: bars, colours and times of both lists at rest.
    virtual void showIdle() = 0;
    // The length of the song that has followed, in milliseconds.
    virtual void showTrackLength(qint64 ms) = 0;
    // The entry that follows (followingRow()) may have changed.
    virtual void showFollowingSong() = 0;
    // The music has stopped or a song failed: the reason, in the error box.
    virtual void tellError(const QString& text) = 0;
};

class ListPlayer {
public:
    ListPlayer(Player& player, SongList& background, SongList& breaks, ListSongFiles& files,
               ListPlayerDisplay& display);

    // Play: the list's selected entry from its own file, from its start
    // unless `fromMs` says where.
    void start(SongList& list, qint64 fromMs = 0);
    // Double-click: whatever plays gives way to the entry selected in `list`.
    void switchTo(SongList& list);
    // Stop: the device stays open, so a later Play starts the song again.
    void stop();
    // The player's notice: a song ended or failed.
    void notice();
    // The song prepared while the one before played has followed on the player.
    void followPrepared();
    // Queues the entry that follows on the player (or drops what is queued
    // when nothing is to follow). Called whenever what follows may have changed.
    void prepareFollowing();

    // The row of the active list that the end of the song plays; -1 while no
    // list plays.
    int followingRow() const;
    SongList& otherList(const SongList& list) const;

    ListPlayerState& state() { return state_; }
    const ListPlayerState& state() const { return state_; }

private:
    bool selectedEntryIsSong(const SongList& list) const;
    QString giveEntryToPlayer(SongList& list, int row);
    void openAndPlay(qint64 fromMs = 0);
    void dropPrepared();
    void stepOn(SongList& list);
    template <typename Take> bool firstFollowingThat(SongList& list, Take take);
    bool playFollowing(SongList& list, int row);
    bool queueFollowing(SongList& list, int row);
    int followingRowFrom(const SongList& list, int nextSongIndex) const;
    void showFollowing(SongList& list, int row);
    void showFollowingChanged();
    void stopForGood(const QString& reason);
    void showPlaying(SongList& list);
    void showButtonsIdle();
    void showIdle();

    Player& player_;
    SongList& background_;
    SongList& breaks_;
    ListSongFiles& files_;
    ListPlayerDisplay& display_;
    ListPlayerState state_;
};

} // namespace trelvan
