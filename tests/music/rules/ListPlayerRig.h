#pragma once

// A list player on a scripted player, plain lists, files that exist only in
// the test and a display that writes down what it is told.

#include "ScriptedPlayer.h"
#include "music/rules/ListPlayer.h"
#include "platform/errors/Exceptions.h"

#include <QSet>
#include <QStringList>

namespace trelvan::test {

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
