#pragma once

#include "platform/media/SongTags.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace trelvan {

// The log of the music played in the arena, for the rights society: one file
// per show day in the show folder, one line per song that was heard, written
// as a spreadsheet opens it (semicolons, UTF-8 with a byte-order mark).

// A song shorter than this was a slip of the hand (a wrong cue stopped at
// once, a list stepped through): it was not heard and is not logged.
inline constexpr qint64 kMinLoggedPlayMs = 5000;

// "Musikfolge-2026-12-13.csv": the log of the show day `day`.
QString musicLogFileName(const QDate& day);
// The show day of a log's file name; none for any other name.
std::optional<QDate> musicLogDay(const QString& fileName);
// The show days that have a log in `folder`, the earliest first.
QList<QDate> musicLogDays(const QString& folder);

// The first line of every log.
QString musicLogHeader();
// A field as a spreadsheet reads it back: quoted, its quotes doubled, when it
// holds a semicolon, a quote or a line break; else as it is.
QString csvField(const QString& text);
// A played length as "m:ss" (minutes unpadded, an hour is "60:00").
QString playedLengthText(qint64 milliseconds);

// One song as it was heard.
struct PlayedSong {
    QDateTime start;
    qint64 playedMs = 0;
    QString file;
};

// The song's line, without its line end: date, start time, played length,
// title, artist, composer (empty where the file has no such tag), file.
QString musicLogLine(const PlayedSong& song, const SongTags& tags);

// Appends `line` and a line end to the log at `path`; a file that is new or
// empty first gets the byte-order mark and the header line. False when it
// cannot be written; no part of the line is then left in the file.
bool appendMusicLogLine(const QString& path, const QString& line);

// Follows what the desk's two players play and logs each song when it ends.
// The lines are written by a worker thread, which also reads the songs' tags,
// so that neither ever delays a play. A log that cannot be written is told
// once; the music goes on and later songs are still tried.
class MusicLog : public QObject {
    Q_OBJECT
public:
    enum class Channel { Cue, List };
    using Clock = std::function<QDateTime()>;

    explicit MusicLog(QWidget* messageParent = nullptr);
    // Waits for the lines still being written: none is lost at the end of a run.
    ~MusicLog() override;
    MusicLog(const MusicLog&) = delete;
    MusicLog& operator=(const MusicLog&) = delete;

    // Off, nothing is logged (the songs that end while it is off included).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The time source; an empty function restores the system clock.
    void setClock(Clock clock);

    // `file` has begun on `channel`; what played there before has ended.
    void started(Channel channel, const QString& file);
    // What plays on `channel` has ended; nothing when nothing plays there.
    void ended(Channel channel);
    void endAll();

    // Waits until every line handed to the worker is written (tests, end of a run).
    void waitForIdle();

private:
    struct Playing {
        QDateTime start;
        QString file;
    };

    void write(const PlayedSong& song, const QString& logFile);
    void tellWriteFailure(const QString& logFile);

    bool enabled_ = false;
    Clock clock_;
    QWidget* messageParent_ = nullptr;
    std::array<std::optional<Playing>, 2> playing_;
    bool failureTold_ = false; // once per run
    QThreadPool worker_;       // one line at a time, in the order the songs ended
};

} // namespace trelvan
