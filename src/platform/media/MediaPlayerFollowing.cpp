// The song that follows without a gap: queued while the one before plays and
// handed to playbin when it asks for more.
#include "platform/media/MediaPlayer.h"

#include "platform/media/Volume.h"

#include <QFile>
#include <cstdio>
#include <utility>

namespace trelvan {

bool MediaPlayer::prepareNext(const QString& staged, const QString& workingCopy,
                              const QString& chosen, double trimDb) {
    if (!open_)
        return false;
    const std::lock_guard<std::mutex> lock(queueMutex_);
    queued_ = QueuedSong{staged, workingCopy, chosen, gainForDecibels(trimDb)};
    return true;
}

bool MediaPlayer::cancelNext() {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    const bool waiting = queued_.has_value();
    queued_.reset();
    return waiting;
}

bool MediaPlayer::hasNextQueued() const {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    return queued_.has_value();
}

bool MediaPlayer::switchIsPending() const {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    return switching_.has_value();
}

// On a streaming thread, when playbin has read the open stream to its end and
// asks what follows: the queued song, handed over before the last sound of the
// current one has been played, so that the output never runs dry. The staged
// copy replaces the working copy in one step (a rename); the ending song plays
// on from the file it has open.
void MediaPlayer::onAboutToFinish(GstElement* playbin, gpointer self) {
    auto* player = static_cast<MediaPlayer*>(self);
    const std::lock_guard<std::mutex> lock(player->queueMutex_);
    if (!player->queued_)
        return;
    QueuedSong song = std::move(*player->queued_);
    player->queued_.reset();
    if (std::rename(QFile::encodeName(song.staged).constData(),
                    QFile::encodeName(song.workingCopy).constData()) != 0)
        return; // no song follows: the stream ends, and its notice says so
    gchar* uri = gst_filename_to_uri(QFile::encodeName(song.workingCopy).constData(), nullptr);
    g_object_set(playbin, "uri", uri, nullptr);
    g_free(uri);
    player->switching_ = std::move(song);
    player->switchLevelTaken_ = false;
}

// The queued song is heard: from now on the player speaks of it.
void MediaPlayer::completeSwitch() {
    std::optional<QueuedSong> song;
    {
        const std::lock_guard<std::mutex> lock(queueMutex_);
        song.swap(switching_);
    }
    if (!song)
        return;
    fileName_ = openedPath_ = song->workingCopy;
    shownName_ = openedShownName_ = song->chosen;
    ended_ = false;
    lastPositionMs_ = 0;
    lengthMs_ = 0;
    lengthExact_ = false;
    gainHandledUntil_.store(GST_CLOCK_TIME_NONE);
    refreshDuration();
    if (!lengthExact_)
        estimateLength();
    emit nextStarted();
}

} // namespace trelvan
