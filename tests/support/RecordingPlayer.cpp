/*
 * Carries out the recording player's commands: each one first appends its log line to `calls`,
 * then changes the state that the queries read (device id, playing flag, position, volume and ramp
 * target). `isOpen` follows `deviceId_`, so every path that closes a device, or fails to open one,
 * sets it to 0. `finishPlay` and `failPlay` stand in for the end of a play, and they emit `notify`
 * at once.
 */
#include "RecordingPlayer.h"

#include "platform/errors/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trelvan::test {

void RecordingPlayer::failOpen(const QString& path) {
    unplayable_.insert(path);
}

void RecordingPlayer::failOpen(const QString& path, const PlayerFailure& failure) {
    openFailures_[path] = failure;
}

// Shared guard of finishPlay and failPlay: a test that ends a play nobody started gets a gtest
// failure and no notice, because the real player stays silent then.
bool RecordingPlayer::expectPlaying(const char* command) const {
    if (playing_)
        return true;
    ADD_FAILURE() << command << "() without a running play (file \"" << qPrintable(fileName_)
                  << "\"): the real player sends no notice then";
    return false;
}

void RecordingPlayer::finishPlay() {
    if (!expectPlaying("finishPlay"))
        return;
    // The position jumps to the length taken at open, e.g. 60000 for a file given no setLength.
    position_ = length_;
    playing_ = false;
    emit notify();
}

void RecordingPlayer::failPlay(const PlayerFailure& failure) {
    if (!expectPlaying("failPlay"))
        return;
    setError(failure);
    playing_ = false;
    emit notify();
}

void RecordingPlayer::setFileName(const QString& path) {
    setWorkingCopy(path, path);
}

void RecordingPlayer::setWorkingCopy(const QString& workingCopy, const QString& chosen) {
    calls << QStringLiteral("setFileName ") + workingCopy;
    fileName_ = workingCopy;
    shownName_ = chosen;
}

void RecordingPlayer::open() {
    calls << QStringLiteral("open");
    // Taken before the open can fail, so a later setOutput does not change what openedOutput
    // reports.
    openedOutput_ = output_;
    rampTarget_ = -1;
    deviceId_ = 0; // an open device is closed first
    playing_ = false;
    volume_ = -1;
    // A failure given with a PlayerFailure wins. A path only in `unplayable_` gets notPlayable,
    // named by `shownName_` rather than the working copy. `deviceId_` stays 0, so the player reads
    // as closed after the throw.
    if (openFailures_.contains(fileName_) || unplayable_.contains(fileName_)) {
        setError(openFailures_.value(fileName_, notPlayable(shownName_)));
        throw EMediaDeviceError(errorMessage());
    }
    // Pre-increment keeps ids nonzero and different for each open of this player: the first open
    // gives 1, a reopen gives 2.
    deviceId_ = ++lastDeviceId_;
    length_ = lengths_.value(fileName_, 60000);
    position_ = 0;
    setError({});
}

void RecordingPlayer::play() {
    calls << QStringLiteral("play");
    rampTarget_ = -1;
    // Play without an open device fails as the real one does, with error() set before the throw.
    if (!isOpen()) {
        setError(noDevice());
        throw EMediaDeviceError(errorMessage());
    }
    playing_ = true;
    setError({});
}

void RecordingPlayer::stop() {
    calls << QStringLiteral("stop");
    rampTarget_ = -1;
    playing_ = false;
}

void RecordingPlayer::close() {
    calls << QStringLiteral("close");
    rampTarget_ = -1;
    deviceId_ = 0;
    playing_ = false;
    volume_ = -1;
}

void RecordingPlayer::seek(qint64 ms) {
    calls << QStringLiteral("seek %1").arg(ms);
    // e.g. seek 90000 on a 60000 ms file leaves position 60000, and seek -5 leaves 0; while
    // closed, the seek is only logged.
    if (isOpen())
        position_ = std::clamp<qint64>(ms, 0, length_);
}

void RecordingPlayer::setVolume(int volume) {
    calls << QStringLiteral("setVolume %1").arg(volume);
    rampTarget_ = -1;
    if (isOpen())
        volume_ = volume;
}

void RecordingPlayer::rampVolume(int volume, qint64 durationMs) {
    calls << QStringLiteral("rampVolume %1 %2").arg(volume).arg(durationMs);
    // Only the target is recorded; `volume_` keeps the last setVolume, and there is no step over
    // `durationMs`.
    if (isOpen())
        rampTarget_ = volume;
}

void RecordingPlayer::setError(const PlayerFailure& failure) {
    error_ = failure.code;
    errorText_ = failure.text;
}

} // namespace trelvan::test
