#pragma once

#include "platform/media/MediaErrors.h"
#include "platform/media/Player.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace trelvan::test {

// A player without sound for window tests. Every command is logged as a line
// ("setFileName /x/xc1.mp3", "open", "play", "stop", "close", "setVolume 500",
// "rampVolume 0 1000");
// the test decides when a play ends (finishPlay, failPlay). Queries are not
// logged. Notices are emitted at once, where the real player would post them.
// Failures carry the real player's German texts (MediaErrors.h).
class RecordingPlayer final : public Player {
public:
    using Player::Player;

    QStringList calls;

    // Length of a file when opened (default 60 000 ms).
    void setLength(const QString& path, qint64 ms) { lengths_[path] = ms; }
    // open() of `path` fails as the real player does for that failure
    // (error() and EMediaDeviceError); by default: not a playable sound file,
    // named as the real player names it (the chosen file of a working copy).
    void failOpen(const QString& path);
    void failOpen(const QString& path, const PlayerFailure& failure);

    // The running play reaches its end: position := track length, notice.
    // Without a running play the real player sends no notice: a test failure.
    void finishPlay();
    // The running play fails: error() and errorMessage() say `failure`, notice.
    // Without a running play: a test failure, as for finishPlay.
    void failPlay(const PlayerFailure& failure);
    // The running play fails as an unplayable file, named as the real player
    // names it (the chosen file of a working copy).
    void failPlayUnplayable() { failPlay(notPlayable(shownName_)); }
    void setPosition(qint64 ms) { position_ = ms; }

    bool isPlaying() const { return playing_; }
    // The volume last applied to an open device, -1 when none since the open.
    int volume() const { return volume_; }
    // The target of the running ramp, -1 when none runs: play, stop, close,
    // open and setVolume end a ramp as the real player's do.
    int rampTarget() const { return rampTarget_; }

    void setFileName(const QString& path) override;
    // Logged as "setFileName <working copy>"; the chosen file names the errors.
    void setWorkingCopy(const QString& workingCopy, const QString& chosen) override;
    QString fileName() const override { return fileName_; }
    void open() override;
    void play() override;
    void stop() override;
    void close() override;
    bool isOpen() const override { return deviceId_ != 0; }
    int deviceId() const override { return deviceId_; }
    qint64 length() const override { return isOpen() ? length_ : 0; }
    qint64 trackLength() const override { return length(); }
    qint64 position() const override { return isOpen() ? position_ : 0; }
    // Logged as "seek <ms>", the position held within the medium.
    void seek(qint64 ms) override;
    int error() const override { return error_; }
    QString errorMessage() const override { return playerErrorText(error_, errorText_); }
    void setVolume(int volume) override;
    void rampVolume(int volume, qint64 durationMs) override;
    // Not logged in `calls`: the desk sets them before plays, and the tests
    // that look at the commands need not know. Read them here instead.
    void setOutput(const QString& outputName) override { output_ = outputName; }
    void setTrimDb(double decibels) override { trimDb_ = decibels; }
    QString output() const { return output_; }
    double trimDb() const { return trimDb_; }
    // The output of the last open(); empty when it was the default.
    QString openedOutput() const { return openedOutput_; }

private:
    void setError(const PlayerFailure& failure);
    bool expectPlaying(const char* command) const;

    QHash<QString, qint64> lengths_;
    QHash<QString, PlayerFailure> openFailures_;
    QSet<QString> unplayable_;
    QString fileName_;
    QString shownName_;
    int deviceId_ = 0;
    int lastDeviceId_ = 0;
    qint64 length_ = 0;
    qint64 position_ = 0;
    bool playing_ = false;
    int volume_ = -1;
    int rampTarget_ = -1;
    int error_ = 0;
    QString errorText_;
    QString output_;
    QString openedOutput_;
    double trimDb_ = 0.0;
};

} // namespace trelvan::test
