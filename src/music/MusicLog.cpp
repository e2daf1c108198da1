/*
 * Builds the music log's CSV lines and files, and tracks one open song per channel. started closes
 * the channel's earlier song, then records the clock's time and the file. ended takes that record
 * and drops it when logging is off, the file is empty or it played under kMinLoggedPlayMs.
 * Otherwise it hands the song to a one-thread pool, which reads the tags, appends the line and, on
 * failure, queues the one-time error back to the object's thread.
 */
#include "music/MusicLog.h"

#include "platform/errors/ErrorBox.h"
#include "platform/files/AtomicFile.h"
#include "platform/show/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <utility>

namespace trelvan {
namespace {

const QString kFileDateFormat = QStringLiteral("yyyy-MM-dd");
// A spreadsheet on a German desktop reads these as a date and a time.
const QString kLineDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kLineTimeFormat = QStringLiteral("HH:mm:ss");
// The UTF-8 byte-order mark, written only at the start of an empty file so a spreadsheet detects
// the encoding.
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
// The program's text files end their lines so; spreadsheets read both.
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

int slotOf(MusicLog::Channel channel) {
    // Cue uses slot 0 of playing_, List slot 1.
    return channel == MusicLog::Channel::Cue ? 0 : 1;
}

} // namespace

QString musicLogFileName(const QDate& day) {
    return QStringLiteral("Musikfolge-%1.csv").arg(day.toString(kFileDateFormat));
}

std::optional<QDate> musicLogDay(const QString& fileName) {
    // Anchored at both ends, so names the wildcard in musicLogDays lets through, such as a
    // non-digit middle or a trailing suffix, are refused here; fromString then rejects an
    // impossible day such as month 13.
    static const QRegularExpression name(
        QStringLiteral("^Musikfolge-(\\d{4}-\\d{2}-\\d{2})\\.csv$"));
    const QRegularExpressionMatch match = name.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(match.captured(1), kFileDateFormat);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

QList<QDate> musicLogDays(const QString& folder) {
    QList<QDate> days;
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("Musikfolge-*.csv")}, QDir::Files | QDir::Readable);
    for (const QString& name : names) {
        if (const std::optional<QDate> day = musicLogDay(name))
            days << *day;
    }
    // Sorted by date, so the order does not depend on how the folder lists the names.
    std::sort(days.begin(), days.end());
    return days;
}

QString musicLogHeader() {
    return QStringLiteral("Datum;Beginn;Dauer;Titel;Interpret;Komponist;Datei");
}

QString csvField(const QString& text) {
    static const QRegularExpression needsQuotes(QStringLiteral("[;\"\\r\\n]"));
    // Example: a"b;c becomes "a""b;c", while plain text is returned unchanged.
    if (!text.contains(needsQuotes))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString playedLengthText(qint64 milliseconds) {
    // Negative lengths count as zero and parts of a second are cut: 125999 ms gives 125 s, so
    // "2:05".
    const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString musicLogLine(const PlayedSong& song, const SongTags& tags) {
    const QStringList fields{song.start.toString(kLineDateFormat),
                             song.start.toString(kLineTimeFormat),
                             playedLengthText(song.playedMs),
                             tags.title,
                             tags.artist,
                             tags.composer,
                             song.file};
    QStringList line;
    for (const QString& field : fields)
        line << csvField(field);
    return line.join(QLatin1Char(';'));
}

bool appendMusicLogLine(const QString& path, const QString& line) {
    // A folder made read-only refuses the log even where the system would let
    // this user write: the operator's setting is respected.
    if (!QFileInfo::exists(path) &&
        !folderAcceptsNewFiles(QFile::encodeName(QFileInfo(path).absolutePath())))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The size before the append decides whether the header is due, which is also true for an
    // existing empty file, and is where resize cuts back to on failure.
    const qint64 before = file.size();
    QByteArray bytes;
    if (before == 0)
        bytes = kByteOrderMark + musicLogHeader().toUtf8() + kLineEnd;
    bytes += line.toUtf8() + kLineEnd;
    // A short write and a failed flush both count as failure.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        file.resize(before); // a half line would spoil every line after it
    return written;
}

MusicLog::MusicLog(QWidget* messageParent) : messageParent_(messageParent) {
    // One thread keeps the lines in the order the songs ended.
    worker_.setMaxThreadCount(1);
    // Below the players' streaming threads: the music comes first.
    worker_.setThreadPriority(QThread::LowPriority);
    setClock({});
}

MusicLog::~MusicLog() {
    worker_.waitForDone();
}

void MusicLog::setClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

void MusicLog::started(Channel channel, const QString& file) {
    // A song still open on the channel is closed first, so a new cue logs the one it replaces with
    // its length up to now.
    ended(channel);
    playing_[slotOf(channel)] = Playing{clock_(), file};
}

void MusicLog::ended(Channel channel) {
    // The slot is cleared before the checks, so a song ended while logging is off is dropped for
    // good.
    std::optional<Playing> playing = std::exchange(playing_[slotOf(channel)], std::nullopt);
    if (!playing || !enabled_ || playing->file.isEmpty())
        return;
    const qint64 playedMs = playing->start.msecsTo(clock_());
    // Example: a cue stopped 4.9 s after its start gives 4900 ms, under 5000, and no line.
    if (playedMs < kMinLoggedPlayMs)
        return;
    // The song belongs to the day it began on, also when it ends past midnight.
    const QString logFile = programFolder() + musicLogFileName(playing->start.date());
    // The song and path are captured by value, so the worker never touches playing_; the captured
    // this stays valid because the destructor waits for the pool.
    worker_.start([this, song = PlayedSong{playing->start, playedMs, playing->file}, logFile] {
        write(song, logFile);
    });
}

void MusicLog::endAll() {
    ended(Channel::Cue);
    ended(Channel::List);
}

void MusicLog::waitForIdle() {
    worker_.waitForDone();
}

// On the worker thread.
void MusicLog::write(const PlayedSong& song, const QString& logFile) {
    // A file that has gone since it played is still logged, by its path.
    const SongTags tags = readSongTags(song.file).value_or(SongTags{});
    if (!appendMusicLogLine(logFile, musicLogLine(song, tags)))
        QMetaObject::invokeMethod(
            this, [this, logFile] { tellWriteFailure(logFile); }, Qt::QueuedConnection);
}

void MusicLog::tellWriteFailure(const QString& logFile) {
    // exchange returns the old flag: the first failure sets it and shows the box, and later ones
    // return here, while their lines are still tried.
    if (std::exchange(failureTold_, true))
        return;
    showErrorBox(QStringLiteral("Die Musikfolge kann nicht in %1 geschrieben werden. Die Musik "
                                "spielt weiter; dieser Hinweis erscheint nur einmal")
                     .arg(QDir::toNativeSeparators(logFile)),
                 messageParent_);
}

} // namespace trelvan
