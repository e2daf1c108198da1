#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace trelvan {

// What a song file says of itself: its tags (ID3v2, ID3v1, Vorbis comments,
// MP4) and its length. A tag the file does not carry is empty.
struct SongTags {
    QString title;
    QString artist;
    QString composer;
    qint64 durationMs = -1; // -1 when the file does not tell it

    friend bool operator==(const SongTags&, const SongTags&) = default;
};

// Reads the tags and length of the sound file at `path`: opened to its first
// sound on no output, waiting at most a few seconds. None when the file does
// not open as sound. Blocks the calling thread: call it from a worker, never
// from the window's thread, so that no play waits for it.
std::optional<SongTags> readSongTags(const QString& path);

} // namespace trelvan
