#pragma once

#include "platform/media/AudioOutputs.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace trelvan {

class Player;
struct Options;

// Why a pre-listen on the chosen output could be heard in the arena, in
// German; empty when it stays in the operator's ears. It is refused without
// an output of its own, when that output is not there (the sound would go to
// the default output), and when a player of the show plays there too (a
// player on the default output counts for the output that is the default).
QString prelistenRefusal(const Options& options, const QList<AudioOutput>& available);

// The operator's pre-listen: a song or a cue's file played from its start on a
// player of its own, never one of the show's, with its own volume. Stop all
// and the desk's commands do not touch it.
class Prelistener {
public:
    using PlayerMaker = std::function<std::unique_ptr<Player>()>;

    // The player is made at the first pre-listen, so that a desk that never
    // pre-listens has no third pipeline.
    explicit Prelistener(PlayerMaker makePlayer);
    ~Prelistener();

    // Plays `path` from its start on `output`; throws the player's error
    // when the file does not open (nothing plays then).
    void play(const QString& path, const QString& output);
    void stop();
    bool isPlaying() const { return !playing_.isEmpty(); }
    QString playingPath() const { return playing_; }
    // 0 .. 1000, on the desk's volume curve.
    void setVolume(int volume);
    int volume() const { return volume_; }
    // Where the song stands and how long it is, in ms.
    qint64 position() const;
    qint64 length() const;
    // The player's end of the song: nothing plays any more.
    void songEnded();

private:
    PlayerMaker makePlayer_;
    std::unique_ptr<Player> player_;
    QString playing_;
    int volume_ = 500;
};

} // namespace trelvan
