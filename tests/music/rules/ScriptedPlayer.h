#pragma once

// A player without sound whose plays end when the test says so.

#include "platform/errors/Exceptions.h"
#include "platform/media/Player.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace trelvan::test {

// Every command is logged ("setFileName a", "setWorkingCopy W a", "open",
// "play", "stop", "close", "rampVolume 0 300", "prepareNext S a",
// "cancelNext"); a play ends when the test says so.
class ScriptedPlayer final : public Player {
public:
    QStringList calls;
    QSet<QString> failingOpens;      // open() of these (chosen) files throws
    bool canFollowGaplessly = false; // prepareNext() queues
    bool queuedTaken = false;        // cancelNext() comes too late

    void setFileName(const QString& path) override {
        calls << "setFileName " + path;
        file_ = chosen_ = path;
    }
    void setWorkingCopy(const QString& workingCopy, const QString& chosen) override {
        calls << "setWorkingCopy " + workingCopy + " " + chosen;
        file_ = workingCopy;
        chosen_ = chosen;
    }
    QString fileName() const override { return file_; }
    void open() override {
        calls << QStringLiteral("open");
        open_ = false;
        error_ = 0;
        if (failingOpens.contains(chosen_)) {
            error_ = kPlayerNotPlayable;
            throw EMediaDeviceError(chosen_ + " spielt nicht");
        }
        open_ = true;
        position_ = 0;
    }
    void play() override { calls << QStringLiteral("play"); }
    void stop() override { calls << QStringLiteral("stop"); }
    void close() override {
        calls << QStringLiteral("close");
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    int deviceId() const override { return open_ ? 1 : 0; }
    qint64 length() const override { return open_ ? kLength : 0; }
    qint64 trackLength() const override { return length(); }
    qint64 position() const override { return open_ ? position_ : 0; }
    void seek(qint64 ms) override {
        calls << QStringLiteral("seek %1").arg(ms);
        if (open_)
            position_ = std::clamp<qint64>(ms, 0, kLength);
    }
    int error() const override { return error_; }
    QString errorMessage() const override { return playerErrorText(error_, errorText_); }
    void setVolume(int) override {}
    void rampVolume(int volume, qint64 durationMs) override {
        calls << QStringLiteral("rampVolume %1 %2").arg(volume).arg(durationMs);
    }
    void setOutput(const QString&) override {}
    void setTrimDb(double decibels) override { trimDb = decibels; }
    bool prepareNext(const QString& staged, const QString&, const QString& chosen,
                     double) override {
        calls << "prepareNext " + staged + " " + chosen;
        return canFollowGaplessly;
    }
    bool canPrepareNext() const override { return canFollowGaplessly && open_; }
    bool cancelNext() override {
        calls << QStringLiteral("cancelNext");
        return !queuedTaken;
    }

    // The song plays to its end.
    void finish() { position_ = kLength; }
    // The song fails while it plays.
    void fail(const QString& text) {
        error_ = kPlayerFailure;
        errorText_ = text;
    }

    static constexpr qint64 kLength = 60000;
    double trimDb = 0.0;

private:
    QString file_;
    QString chosen_;
    bool open_ = false;
    qint64 position_ = 0;
    int error_ = 0;
    QString errorText_;
};

} // namespace trelvan::test
