// The continuous-sound player: the background or the break list plays on
// MediaPlayer2 without end. Play, double-click, Stop, the step to the next
// song at the end of one, the error report and the display of the list that
// plays.
#include "music/FollowingSongMark.h"
#include "music/ListOperations.h"
#include "music/MusicLog.h"
#include "music/Musik.h"
#include "music/PlayerDisplay.h"
#include "platform/Colours.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileCopy.h"
#include "platform/WidgetLook.h"
#include "platform/media/Playable.h"
#include "platform/media/Player.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <limits>

namespace trelvan {

namespace {

const QString kErrorCaption = QStringLiteral("Fehler");
const QString kNothingPlayable = QStringLiteral(
    "Keiner der Titel der Liste kann abgespielt werden. Die Musik wurde angehalten.");
const QString kListEmpty =
    QStringLiteral("Die Liste enthält keine Titel mehr. Die Musik wurde angehalten.");

// The continuous player's operations on the desk. The desk owns the state
// (ListPlayerState); this only acts on it and on the twins' widgets.
class ListPlayback {
public:
    explicit ListPlayback(TfrmMusik& desk) : d(desk), state(desk.listPlayerState) {}

    // Play button: the list's selected entry from its own file.
    void start(ListControls& list) {
        const int row = selectedIndex(list.list);
        if (row < 0)
            return;
        if (!isSongFile(giveEntryToPlayer(list, row)))
            return;
        openAndPlay();
        showPlaying(list);
    }

    // Double-click: whatever plays gives way to the entry clicked in `list`.
    void switchTo(ListControls& list) {
        // An entry without a file would only silence the song that plays:
        // then nothing happens, as with the Play button.
        if (!selectedEntryIsSong(list))
            return;
        if (state.playing)
            d.MediaPlayer2.stop();
        showButtonsIdle();
        state.playing = false;
        // playing is false here, so a notice handled now cannot step on.
        QCoreApplication::processEvents();

        const int row = selectedIndex(list.list);
        if (row < 0 || !selectedEntryIsSong(list)) {
            showIdle(); // gone while events were handled; nothing plays now
            return;
        }
        giveEntryToPlayer(list, row);
        openAndPlay();
        showPlaying(list);
        showNotPlaying(d.otherList(list));
    }

    // Stop: the device stays open, so a later Play starts the song again.
    void stop() {
        if (d.MediaPlayer2.isOpen())
            d.MediaPlayer2.stop();
        showIdle();
    }

    void notice() {
        const int code = d.MediaPlayer2.error();
        const QString text = d.MediaPlayer2.errorMessage();
        if (code > 0) {
            dialogs().message(text, kErrorCaption, MessageIcon::None, &d);
            if (!state.activeList)
                return;
            ListControls& list = *state.activeList;
            stop();
            QCoreApplication::processEvents();
            start(list); // again at the selected entry: the song that failed
            return;
        }
        // A song that played to its end reads position == track length; a
        // stream whose length was underestimated may read a little beyond.
        if (!state.playing || !state.activeList || !d.MediaPlayer2.isOpen() ||
            d.MediaPlayer2.position() < d.MediaPlayer2.trackLength())
            return;
        // A song that ends while its fade runs is the end of the list.
        if (state.fadingOut)
            stop();
        else
            stepOn(*state.activeList);
    }

    // The song prepared while the one before played has followed on the
    // player: the list shows it as the step at the end of a song would have.
    void followPrepared() {
        std::optional<PreparedSong> song = std::exchange(state.switching, std::nullopt);
        if (!song)
            song = std::exchange(state.prepared, std::nullopt);
        if (!song || !state.playing || !state.activeList)
            return;
        // A song that ends while its fade runs is the end of the list.
        if (state.fadingOut) {
            stop();
            return;
        }
        ListControls& list = *state.activeList;
        if (song->row >= list.list->count())
            return;
        showFollowing(list, song->row);
    }

    // While a song plays, the entry that follows it is copied and queued on
    // the player, so that the step at the end is only a switch. The search is
    // the one of the step (stepOn): the marked entry, or the next that can be
    // copied and decodes. Called whenever what follows may have changed; an
    // unchanged following entry keeps what is queued.
    void prepareFollowing() {
        if (!state.playing || state.fadingOut || !state.activeList ||
            !d.MediaPlayer2.canPrepareNext()) {
            dropPrepared();
            return;
        }
        ListControls& list = *state.activeList;
        const int marked = followingSongRow(list.list, state.nextSongIndex);
        if (state.prepared && state.prepared->row == marked &&
            state.prepared->entry == list.list->item(marked)->text())
            return;
        dropPrepared();
        firstFollowingThat(list, [&](int row) { return queueFollowing(list, row); });
    }

    void dropPrepared() {
        if (!state.prepared)
            return;
        // Taken already: the player switches to it in a moment.
        if (!d.MediaPlayer2.cancelNext())
            state.switching = state.prepared;
        state.prepared.reset();
        removeFile(listStagedCopy());
    }

    void refresh() {
        // Between songs, and after the list has been stopped for good, there
        // is no device to ask.
        if (!d.MediaPlayer2.isOpen())
            return;
        const qint64 position = d.MediaPlayer2.position();
        const qint64 length = d.MediaPlayer2.length();
        const qint64 trackLength = d.MediaPlayer2.trackLength();
        const QString text = remainingTimeText(length, position);
        for (ListControls* list : lists()) {
            // The length of a stream without a header becomes exact only as it
            // plays; the bar follows it so that it never sticks below the end.
            list->progress->setRange(0, progressValue(trackLength));
            list->progress->setValue(progressValue(position));
        }
        for (ListControls* list : lists())
            setTimeText(list->time, text);
    }

private:
    std::array<ListControls*, 2> lists() { return {&d.backgroundList, &d.breakList}; }

    bool selectedEntryIsSong(const ListControls& list) const {
        const int row = selectedIndex(list.list);
        return row >= 0 && isSongFile(list.list->item(row)->text());
    }

    // The player is to play the entry at `row` itself (not a working copy);
    // the entry after it follows. Returns the entry.
    QString giveEntryToPlayer(ListControls& list, int row) {
        const QString path = list.list->item(row)->text();
        d.MediaPlayer2.setFileName(path);
        d.MediaPlayer2.setTrimDb(d.matchingGainDb(path));
        d.TrackBarPlayer2Change(); // the song's first sound already at the list's level
        state.nextSongIndex = row + 1;
        return path;
    }

    // A file that cannot be opened or played leaves the desk idle, and the
    // error goes on to the error box.
    void openAndPlay() {
        // The player forgets what was queued for the medium it closes.
        dropPrepared();
        state.switching.reset();
        try {
            d.MediaPlayer2.open();
            d.MediaPlayer2.play();
        } catch (const Exception&) {
            d.MediaPlayer2.close();
            showIdle();
            throw;
        }
    }

    // The song after the one that ended, from the working copy: the entry
    // that followingSongRow finds, which is the one marked in the list. An
    // entry whose copy does not open is passed over too, once round the list
    // at most; when none plays, the list stops and says so.
    void stepOn(ListControls& list) {
        const int count = list.list->count();
        if (count == 0) {
            stopForGood(kListEmpty);
            return;
        }
        if (state.nextSongIndex < 0 || state.nextSongIndex >= count)
            state.nextSongIndex = 0; // past the last song: round to the first
        if (d.MediaPlayer2.isOpen())
            d.MediaPlayer2.close();
        state.playing = false;
        dropPrepared();
        state.switching.reset();
        // The song before is never played again in place of a missing one.
        removeFile(listWorkingCopy());
        try {
            if (playFirstFollowing(list))
                return;
        } catch (const Exception&) {
            // The working copy could not be written (a full disk): no later
            // song could be copied either, so the music stops and the error
            // goes on to the error box.
            d.MediaPlayer2.close();
            showIdle();
            throw;
        }
        stopForGood(kNothingPlayable);
    }

    bool playFirstFollowing(ListControls& list) {
        return firstFollowingThat(list, [&](int row) { return playFollowing(list, row); });
    }

    // Offers the following entries in turn to `take` until it takes one. The
    // search only moves on round the list, so meeting the first entry tried
    // again means that every entry has had its turn.
    template <typename Take> bool firstFollowingThat(ListControls& list, Take take) {
        int firstTried = -1;
        int next = state.nextSongIndex;
        for (int attempt = 0; attempt < list.list->count(); ++attempt) {
            const int row = followingSongRow(list.list, next);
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

    bool playFollowing(ListControls& list, int row) {
        const QString entry = list.list->item(row)->text();
        if (!makeListWorkingCopy(entry))
            return false;
        d.MediaPlayer2.setWorkingCopy(listWorkingCopy(), entry);
        d.MediaPlayer2.setTrimDb(d.matchingGainDb(entry));
        d.TrackBarPlayer2Change(); // the song's first sound already at the list's level
        selectEntry(list.list, row);
        state.nextSongIndex = row + 1;
        try {
            d.MediaPlayer2.open();
            d.MediaPlayer2.play();
        } catch (const Exception&) {
            d.MediaPlayer2.close();
            return false;
        }
        showFollowing(list, row);
        return true;
    }

    // The entry at `row` plays as the song that followed: selected, its
    // volume and length shown, and the one after it marked and prepared.
    void showFollowing(ListControls& list, int row) {
        d.musicLog().started(MusicLog::Channel::List, list.list->item(row)->text());
        selectEntry(list.list, row);
        state.nextSongIndex = row + 1;
        d.TrackBarPlayer2Change();
        const int maximum = progressValue(d.MediaPlayer2.trackLength());
        for (ListControls* each : lists())
            each->progress->setMaximum(maximum);
        state.playing = true;
        d.markFollowingSong();
    }

    // Copies the entry at `row` to the staged copy and queues it; false when
    // it cannot be copied or does not decode, as the step would pass it over.
    // A full disk only leaves nothing queued: the step at the end then
    // reports it.
    bool queueFollowing(ListControls& list, int row) {
        const QString entry = list.list->item(row)->text();
        try {
            if (!copyReplacing(entry, listStagedCopy()))
                return false;
        } catch (const Exception&) {
            return false;
        }
        if (!isPlayableSound(listStagedCopy()) ||
            !d.MediaPlayer2.prepareNext(listStagedCopy(), listWorkingCopy(), entry,
                                        d.matchingGainDb(entry))) {
            removeFile(listStagedCopy());
            return false;
        }
        state.prepared = PreparedSong{row, entry};
        return true;
    }

    // The music has ended without the operator's Stop: the desk shows it and
    // tells why.
    void stopForGood(const QString& reason) {
        d.MediaPlayer2.close();
        showIdle();
        dialogs().message(reason, kErrorCaption, MessageIcon::None, &d);
    }

    // The list whose song has just started is shown playing; the player's
    // volume applies to the newly opened medium.
    void showPlaying(ListControls& list) {
        if (QListWidgetItem* entry = list.list->item(state.nextSongIndex - 1))
            d.musicLog().started(MusicLog::Channel::List, entry->text());
        state.fadingOut = false;
        d.Timer2Timer();
        d.TrackBarPlayer2Change();
        for (ListControls* each : lists())
            each->play->setEnabled(false);
        list.stop->setEnabled(true);
        selectEntry(list.list, state.nextSongIndex - 1);
        state.activeList = &list;
        d.Timer2->start();
        list.progress->setRange(0, progressValue(d.MediaPlayer2.trackLength()));
        list.progress->show();
        state.playing = true;
        d.markFollowingSong();
        setBackground(list.panel, colours::kRed);
        list.time->show();
        d.otherList(list).time->hide();
    }

    // After a double-click the other list no longer looks as if it played.
    void showNotPlaying(ListControls& list) {
        list.stop->setEnabled(false);
        list.progress->hide();
        setBackground(list.panel, colours::kBlue);
    }

    void showButtonsIdle() {
        state.fadingOut = false; // every list command ends a fade
        for (ListControls* list : lists()) {
            list->play->setEnabled(true);
            list->stop->setEnabled(false);
        }
    }

    void showIdle() {
        d.musicLog().ended(MusicLog::Channel::List);
        showButtonsIdle();
        state.playing = false;
        d.Timer2->stop();
        for (ListControls* list : lists()) {
            list->progress->hide();
            list->progress->setValue(0);
            setBackground(list->panel, colours::kBlue);
            list->time->hide();
        }
        d.markFollowingSong();
    }

    TfrmMusik& d;
    ListPlayerState& state;
};

} // namespace

void TfrmMusik::btnMediaPlayer2StartClick() {
    ListPlayback(*this).start(backgroundList);
}
void TfrmMusik::btnMediaPlayer2PausenMusikStartClick() {
    ListPlayback(*this).start(breakList);
}
void TfrmMusik::btnMediaplayer2StopClick() {
    stopListOrFade();
}
void TfrmMusik::stopList() {
    ListPlayback(*this).stop();
}
void TfrmMusik::ListBox1DblClick() {
    ListPlayback(*this).switchTo(backgroundList);
}
void TfrmMusik::ListBox2DblClick() {
    ListPlayback(*this).switchTo(breakList);
}
void TfrmMusik::MediaPlayer2Notify() {
    ListPlayback(*this).notice();
}
void TfrmMusik::MediaPlayer2NextStarted() {
    ListPlayback(*this).followPrepared();
}
void TfrmMusik::Timer2Timer() {
    ListPlayback(*this).refresh();
}

// Only the playing list has a following entry; a list that is stopped or
// waits has none, so an old mark never suggests what will play.
void TfrmMusik::markFollowingSong() {
    showFollowingSongMark();
    prepareFollowingSong();
}

void TfrmMusik::showFollowingSongMark() {
    if (followingSongMark_.isValid())
        followingSongList_->model()->setData(followingSongMark_, QVariant(), kFollowingSongRole);
    followingSongMark_ = QPersistentModelIndex();
    if (!ListPlaying || !ActiveList)
        return;
    const int row = followingSongRow(ActiveList->list, NextSongIndex);
    if (row < 0)
        return;
    followingSongList_ = ActiveList->list;
    followingSongMark_ = QPersistentModelIndex(followingSongList_->model()->index(row, 0));
    followingSongList_->model()->setData(followingSongMark_, true, kFollowingSongRole);
}

void TfrmMusik::prepareFollowingSong() {
    ListPlayback(*this).prepareFollowing();
}

} // namespace trelvan
