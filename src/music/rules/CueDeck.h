#pragma once

// The four show cues on one player: one cue at a time, each played from a
// working copy of its chosen file, stopped, restarted, and ended by the
// player's notice. It knows no widget: the desk (or a test) provides the
// cues' files and the display through the interfaces below.

#include <QString>
#include <QtGlobal>

namespace trelvan {

class Player;

// The cues' files: what each cue has chosen and the copies it plays from.
class CueFiles {
public:
    virtual ~CueFiles() = default;
    // The chosen file of `cue`; empty while none has been chosen.
    virtual QString chosenFile(int cue) const = 0;
    // The cue's own level in dB.
    virtual double trimDb(int cue) const = 0;
    // The level in dB that brings the song at `path` to the common loudness.
    virtual double matchingGainDb(const QString& path) = 0;
    virtual QString workingCopy(int cue) const = 0;
    // Replaces the cue's working copy by a copy of `source`; false when there
    // is no file to copy. Throws Exception when the copy cannot be written.
    virtual bool makeWorkingCopy(const QString& source, int cue) = 0;
    virtual void removeWorkingCopies() = 0;
};

// What the cue deck shows and tells, in the order the steps happen; none of
// these may play or stop anything on the cue player.
class CueDisplay {
public:
    virtual ~CueDisplay() = default;
    // The cue player's volume for the medium given to it.
    virtual void applyVolume() = 0;
    // The position and the time left of the cue that plays.
    virtual void showPosition() = 0;
    // Each cue whose chosen file is missing is marked.
    virtual void showMissingFiles() = 0;
    // `cue` plays (playingCue() says so already).
    virtual void showPlaying(int cue) = 0;
    // No cue plays.
    virtual void showIdle() = 0;
    // A cue's play failed: the reason, in the error box.
    virtual void tellError(const QString& text) = 0;
};

class CueDeck {
public:
    CueDeck(Player& player, CueFiles& files, CueDisplay& display);

    // Play: the cue's chosen file from its working copy. A chosen file that
    // has gone throws EFOpenError; without a chosen file nothing happens.
    void play(int cue);
    // Stop: the player is closed and the working copies removed.
    void stop();
    // Double-click on the cue's field: stop, then play it from its start.
    void restart(int cue);
    // The player's notice: the cue played to its end or failed.
    void notice();
    // The cue's level changed: heard at once when that cue plays.
    void trimChanged(int cue);

    // The cue shown as playing, -1 while none plays.
    int playingCue() const { return playing_; }
    // Changes with every start, stop and end of a cue: a step that waits
    // (a fade) can tell whether its cue is still the one that plays.
    quint64 session() const { return session_; }

private:
    void showIdle();

    Player& player_;
    CueFiles& files_;
    CueDisplay& display_;
    quint64 session_ = 0;
    int playing_ = -1;
    double playingMatchDb_ = 0.0; // the playing cue's loudness matching, beside its trim
};

} // namespace trelvan
