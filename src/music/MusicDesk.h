#pragma once

#include "music/LiveKeys.h"
#include "platform/media/LevelTap.h"

#include <QString>
#include <Qt>
#include <array>

namespace trelvan {

struct Options;

// What a player of the desk sends out now, and whether it has something to play.
struct PlayerLevel {
    MeterReading reading;
    bool playing = false;
};

// What a cue shows: its file's name and, while it plays, the time left.
struct CueView {
    QString title;
    bool playing = false;
    qint64 remainingMs = 0;
};

// What the desk plays, as a remote page shows it.
struct DeskView {
    std::array<CueView, 4> cues{};
    bool listPlaying = false;
    bool breakListPlays = false; // the break list, otherwise the background list
};

// What the rest of the program asks of the music desk: the main window shows
// it, hands it the keys the test caller does not use, the options and the end
// of the show; an announcement lowers its list music while it plays.
class MusicDesk {
public:
    virtual ~MusicDesk() = default;

    // Shows the desk in front, with its caption.
    virtual void showDesk() = 0;
    // The desk's command for a released key; false when the key has none.
    virtual bool liveKeyReleased(int key, Qt::KeyboardModifiers modifiers) = 0;
    // Gives one of the desk's commands, as its key does.
    virtual void runLiveCommand(LiveCommand command) = 0;
    virtual void setOptions(const Options& options) = 0;
    // Stores the desk's settings, as at the end of the show.
    virtual void SaveMusicSettings() = 0;
    // An announcement starts (true) or has ended (false).
    virtual void announcementPlays(bool playing) = 0;
    // The levels of the cue player and the list player (silence while the
    // options show no meters).
    virtual PlayerLevel cueLevel() const { return {}; }
    virtual PlayerLevel listLevel() const { return {}; }
    virtual DeskView deskView() const { return {}; }
};

// The desk of this run; null before it is made.
MusicDesk* musicDesk();

} // namespace trelvan
