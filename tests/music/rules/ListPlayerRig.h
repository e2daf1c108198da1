#pragma once

// A list player on a scripted player, plain lists, files that exist only in
// the test and a display that writes down what it is told.

#include "music/rules/ListPlayer.h"
#include "platform/Exceptions.h"
#include "platform/media/Player.h"

#include <QSet>
#include <QStringList>

namespace trelvan::test {

// Every command is logged ("setFileName a", "setWorkingCopy W a", "open",
// "play", "stop", "close", "prepareNext S a", "cancelNext"); a play ends when
// the test says so.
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
    int error() const override { return error_; }
    QString errorMessage() const override { return playerErrorText(error_, errorText_); }
    void setVolume(int) override {}
    void rampVolume(int, qint64) override {}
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

// Songs are the names in `existing`; the working copy is "W", the staged copy "S".
class FakeSongFiles final : public ListSongFiles {
public:
    QSet<QString> existing;
    QSet<QString> uncopyable;  // exist, but cannot be read
    QSet<QString> undecodable; // copied, but no sound
    bool diskFull = false;     // no copy can be written
    QStringList calls;         // "copy a", "stage a", "remove W", "remove S"

    bool isSong(const QString& entry) const override { return existing.contains(entry); }
    bool canFollow(const QString& entry) const override { return existing.contains(entry); }
    QString workingCopy() const override { return QStringLiteral("W"); }
    QString stagedCopy() const override { return QStringLiteral("S"); }
    bool makeWorkingCopy(const QString& entry) override {
        calls << "copy " + entry;
        return copy(entry);
    }
    void removeWorkingCopy() override { calls << QStringLiteral("remove W"); }
    bool stage(const QString& entry) override {
        calls << "stage " + entry;
        staged_ = entry;
        return copy(entry);
    }
    bool stagedCopyPlays() const override { return !undecodable.contains(staged_); }
    void removeStagedCopy() override { calls << QStringLiteral("remove S"); }
    double matchingGainDb(const QString& entry) override { return entry == "loud" ? -6.0 : 0.0; }

private:
    bool copy(const QString& entry) const {
        if (!existing.contains(entry) || uncopyable.contains(entry))
            return false;
        if (diskFull)
            throw EFWriteError(QStringLiteral("W"));
        return true;
    }
    QString staged_;
};

// Writes down what the list player shows, in order.
class RecordingDisplay final : public ListPlayerDisplay {
public:
    explicit RecordingDisplay(const SongList& background) : background_(background) {}
    QStringList shown;
    QStringList errors;

    void applyVolume() override { shown << QStringLiteral("volume"); }
    void showPosition() override { shown << QStringLiteral("position"); }
    void showPlaying(SongList& list) override { shown << "playing " + name(list); }
    void showNotPlaying(SongList& list) override { shown << "not playing " + name(list); }
    void showButtonsIdle() override { shown << QStringLiteral("buttons idle"); }
    void showIdle() override { shown << QStringLiteral("idle"); }
    void showTrackLength(qint64 ms) override { shown << QStringLiteral("length %1").arg(ms); }
    void showFollowingSong() override { shown << QStringLiteral("following"); }
    void tellError(const QString& text) override { errors << text; }

private:
    QString name(const SongList& list) const {
        return &list == &background_ ? QStringLiteral("background") : QStringLiteral("break");
    }
    const SongList& background_;
};

struct ListPlayerRig {
    ScriptedPlayer player;
    StringSongList background;
    StringSongList breaks;
    FakeSongFiles files;
    RecordingDisplay display{background};
    ListPlayer lists{player, background, breaks, files, display};

    // Fills the background list with songs that all exist.
    void songs(const QStringList& entries) {
        background.setEntries(entries);
        for (const QString& entry : entries)
            files.existing.insert(entry);
    }
    // The background list plays its entry at `row`.
    void playFrom(int row) {
        background.select(row);
        lists.start(background);
    }
    // The song that plays reaches its end and the player says so.
    void endOfSong() {
        player.finish();
        lists.notice();
    }
    void clearLogs() {
        player.calls.clear();
        files.calls.clear();
        display.shown.clear();
    }
};

} // namespace trelvan::test
