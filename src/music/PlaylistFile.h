#pragma once

#include <QString>
#include <QStringList>

namespace trelvan {

// The playlist text format of the working files ("hintergrund.ls",
// "pausen.ls") and of the operator's ".lst" files: one entry per line, the
// line holding exactly the entry's text, UTF-8 without byte-order mark.

// The largest playlist file read: a list of 100,000 songs takes about 10 MB.
inline constexpr qint64 kMaxPlaylistBytes = 64 * 1024 * 1024;
// The longest line read as an entry: no file path on the system is longer, and
// a line of millions of characters would stall the list's display.
inline constexpr qsizetype kMaxPlaylistEntryLength = 4096;

// False for an entry that cannot stand on one line of the file: a file name
// with a line break would come back as two broken entries.
bool storableEntry(const QString& entry);
// The operator's message about entries left out of a list for that reason.
QString unstorableEntriesText(const QStringList& entries);

// The file's lines: a line ends at CR LF, a lone CR or a lone LF; a last line
// without line end counts, a line end at the very end adds no empty entry;
// empty lines between are entries; nothing is trimmed. Throws EFOpenError with
// the path when the file cannot be opened or is no regular file (a folder, a
// FIFO, a device), EFileTooLarge above kMaxPlaylistBytes, and an Exception
// saying so when a line is longer than kMaxPlaylistEntryLength.
// A file that is not valid UTF-8 is read as Windows-1252.
QStringList readPlaylist(const QString& path);

// Replaces the file by the entries, every line ending in CR LF, the last one
// included; no entries give an empty file. Written atomically: on failure, and
// for an entry that is not storableEntry(), EFCreateError with the path is
// thrown and an old file stays as it was.
void writePlaylist(const QString& path, const QStringList& entries);

} // namespace trelvan
