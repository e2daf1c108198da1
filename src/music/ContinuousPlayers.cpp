// The desk's side of the list player (music/rules/ListPlayer): the lists'
// widgets as the song lists it plays, the working copies it plays from, and
// what it shows. The handlers of Play, double-click, Stop and the player's
// notices hand over to it.
#include "music/DeskRules.h"
#include "music/DeskTitles.h"
#include "music/FollowingSongMark.h"
#include "music/ListOperations.h"
#include "music/MusicLog.h"
#include "music/Musik.h"
#include "music/PlayerDisplay.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/errors/Exceptions.h"
#include "platform/files/FileCopy.h"
#include "platform/media/Playable.h"
#include "platform/media/Player.h"
#include "platform/widgets/Colours.h"
#include "platform/widgets/WidgetLook.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace trelvan {

int ListControls::size() const {
    return list->count();
}
// item(row) is used unchecked, so `row` must lie in 0 .. size() - 1.
QString ListControls::entry(int row) const {
    return list->item(row)->text();
}
int ListControls::selectedRow() const {
    return selectedIndex(list);
}
void ListControls::select(int row) {
    selectEntry(list, row);
}

namespace {

const QString kErrorCaption = QStringLiteral("Fehler");

// The songs' copies in the program folder.
class DeskListFiles final : public ListSongFiles {
public:
    // Answers the list player's file questions through the shared file helpers; only the matching
    // gain goes to the desk, which must outlive this object.
    explicit DeskListFiles(TfrmMusik& desk) : d(desk) {}

    bool isSong(const QString& entry) const override { return isSongFile(entry); }
    bool canFollow(const QString& entry) const override { return canFollowInList(entry); }
    QString workingCopy() const override { return listWorkingCopy(); }
    QString stagedCopy() const override { return listStagedCopy(); }
    bool makeWorkingCopy(const QString& entry) override { return makeListWorkingCopy(entry); }
    void removeWorkingCopy() override { removeFile(listWorkingCopy()); }
    // Replaces the staged copy with a copy of the entry; stagedCopyPlays then asks whether that
    // staged file is playable sound.
    bool stage(const QString& entry) override { return copyReplacing(entry, listStagedCopy()); }
    bool stagedCopyPlays() const override { return isPlayableSound(listStagedCopy()); }
    void removeStagedCopy() override { removeFile(listStagedCopy()); }
    double matchingGainDb(const QString& entry) override { return d.matchingGainDb(entry); }

private:
    TfrmMusik& d;
};

// The twins' buttons, bars, status strips and time labels.
class DeskListDisplay final : public ListPlayerDisplay {
public:
    // Writes the list player's state into both lists' widgets on the desk, which must outlive it.
    explicit DeskListDisplay(TfrmMusik& desk) : d(desk) {}

    void applyVolume() override { d.TrackBarPlayer2Change(); }
    void showPosition() override { d.Timer2Timer(); }

    // Play is disabled on both lists, so only the playing list's Stop is active. Timer2 starts the
    // periodic position display, and the bar's range comes from the track length. Only the playing
    // list shows its time; the other list's time and elapsed labels are hidden.
    void showPlaying(SongList& songs) override {
        logStarted(songs);
        ListControls& list = controlsOf(songs);
        for (ListControls* each : lists())
            each->play->setEnabled(false);
        list.stop->setEnabled(true);
        d.Timer2->start();
        list.progress->setRange(0, progressValue(d.MediaPlayer2.trackLength()));
        list.progress->show();
        setBackground(list.panel, colours::kRed);
        list.time->show();
        d.otherList(list).time->hide();
        d.otherList(list).elapsed->hide();
    }

    // Touches only the given list; its time label and both Play buttons are left as they are.
    void showNotPlaying(SongList& songs) override {
        ListControls& list = controlsOf(songs);
        list.stop->setEnabled(false);
        list.progress->hide();
        setBackground(list.panel, colours::kBlue);
    }

    void showButtonsIdle() override {
        for (ListControls* list : lists()) {
            list->play->setEnabled(true);
            list->stop->setEnabled(false);
        }
    }

    // Logs the end of the list channel, stops Timer2 and resets both lists' bars and panels. The
    // Play and Stop buttons are left to showButtonsIdle.
    void showIdle() override {
        d.musicLog().ended(MusicLog::Channel::List);
        d.Timer2->stop();
        for (ListControls* list : lists()) {
            list->progress->hide();
            list->progress->setValue(0);
            setBackground(list->panel, colours::kBlue);
            list->time->hide();
            list->elapsed->hide();
        }
    }

    // Only a song that has followed another tells its length.
    void showTrackLength(qint64 ms) override {
        // The start is logged only when ActiveList is set; both bars then get the same maximum.
        if (d.ActiveList)
            logStarted(*d.ActiveList);
        const int maximum = progressValue(ms);
        for (ListControls* each : lists())
            each->progress->setMaximum(maximum);
    }

    void showFollowingSong() override { d.showFollowingSongMark(); }

    void tellError(const QString& text) override {
        dialogs().message(text, kErrorCaption, MessageIcon::None, &d);
    }

private:
    // Always the background list first, then the break list.
    std::array<ListControls*, 2> lists() { return {&d.backgroundList, &d.breakList}; }
    // The entry that has just started in `songs`: the one before NextSongIndex.
    void logStarted(const SongList& songs) {
        // With NextSongIndex 3, row 2 has just started; NextSongIndex 0 gives row -1, and a row
        // past the list logs nothing.
        const int row = d.NextSongIndex - 1;
        if (row >= 0 && row < songs.size())
            d.musicLog().started(MusicLog::Channel::List, songs.entry(row));
    }
    ListControls& controlsOf(const SongList& songs) { return d.listControlsOf(songs); }

    TfrmMusik& d;
};

} // namespace

std::unique_ptr<ListSongFiles> deskListFiles(TfrmMusik& desk) {
    return std::make_unique<DeskListFiles>(desk);
}

std::unique_ptr<ListPlayerDisplay> deskListDisplay(TfrmMusik& desk) {
    return std::make_unique<DeskListDisplay>(desk);
}

ListControls& TfrmMusik::listControlsOf(const SongList& songs) {
    // Compares addresses, so any SongList other than backgroundList maps to breakList.
    return &songs == &backgroundList ? backgroundList : breakList;
}

void TfrmMusik::btnMediaPlayer2StartClick() {
    rules_->listPlayer.start(backgroundList);
}
void TfrmMusik::btnMediaPlayer2PausenMusikStartClick() {
    rules_->listPlayer.start(breakList);
}
// Stop goes through stopListOrFade rather than stopping the player directly.
void TfrmMusik::btnMediaplayer2StopClick() {
    stopListOrFade();
}
void TfrmMusik::stopList() {
    rules_->listPlayer.stop();
}
void TfrmMusik::ListBox1DblClick() {
    rules_->listPlayer.switchTo(backgroundList);
}
void TfrmMusik::ListBox2DblClick() {
    rules_->listPlayer.switchTo(breakList);
}
void TfrmMusik::resumeList(ListControls& list, int row, qint64 positionMs) {
    // A row outside the list returns without starting anything; otherwise the row is selected
    // before start is given the position.
    if (row < 0 || row >= list.list->count())
        return;
    selectEntry(list.list, row);
    rules_->listPlayer.start(list, positionMs);
}
void TfrmMusik::MediaPlayer2Notify() {
    rules_->listPlayer.notice();
}
void TfrmMusik::MediaPlayer2NextStarted() {
    rules_->listPlayer.followPrepared();
}

void TfrmMusik::Timer2Timer() {
    // Between songs, and after the list has been stopped for good, there is
    // no device to ask.
    if (!MediaPlayer2.isOpen())
        return;
    // Read once per tick: length feeds the remaining time, trackLength the bar's range, position
    // both.
    const qint64 position = MediaPlayer2.position();
    const qint64 length = MediaPlayer2.length();
    const qint64 trackLength = MediaPlayer2.trackLength();
    const QString text = remainingTimeText(length, position);
    const std::array<ListControls*, 2> lists = {&backgroundList, &breakList};
    for (ListControls* list : lists) {
        // The length of a stream without a header becomes exact only as it
        // plays; the bar follows it so that it never sticks below the end.
        list->progress->setRange(0, progressValue(trackLength));
        list->progress->setValue(progressValue(position));
    }
    // Both lists get the same text, hidden labels included.
    for (ListControls* list : lists)
        setTimeText(list->time, text);
    titles_->showElapsedList(length, position);
}

// The mark is shown before the following song is prepared.
void TfrmMusik::markFollowingSong() {
    showFollowingSongMark();
    prepareFollowingSong();
}

void TfrmMusik::showFollowingSongMark() {
    const int row = rules_->listPlayer.followingRow();
    // A negative row moves the mark to no model; otherwise ActiveList is dereferenced, so it must
    // be set whenever followingRow gives a row.
    followingSongMark_.moveTo(row < 0 ? nullptr : listControlsOf(*ActiveList).list->model(), row);
}

void TfrmMusik::prepareFollowingSong() {
    rules_->listPlayer.prepareFollowing();
}

} // namespace trelvan
