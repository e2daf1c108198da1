/*
 * Reads and writes the playlist text files. Reading decodes the file, splits it into lines and
 * rejects the whole file if any line is too long. Writing refuses any entry with a line break,
 * builds the CR LF text in memory and then replaces the file atomically.
 */
#include "music/PlaylistFile.h"

#include "platform/errors/Exceptions.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileRead.h"
#include "platform/files/TextLines.h"

#include <algorithm>

namespace trelvan {
namespace {

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool tooLong(const QString& line) {
    return line.size() > kMaxPlaylistEntryLength;
}

} // namespace

bool storableEntry(const QString& entry) {
    return !hasLineBreak(entry);
}

QString unstorableEntriesText(const QStringList& entries) {
    return QStringLiteral("Dateinamen mit Zeilenumbruch können nicht in die Liste aufgenommen "
                          "werden: %1")
        .arg(entries.join(QStringLiteral(", ")));
}

QStringList readPlaylist(const QString& path) {
    const QStringList lines =
        splitLines(decodeText(readRegularFileOrThrow(path, kMaxPlaylistBytes)));
    // The limit counts characters of a decoded line, not bytes. One long line rejects the whole
    // file.
    if (std::any_of(lines.begin(), lines.end(), tooLong))
        throw Exception(QStringLiteral("Datei %1 ist keine Musikliste: eine Zeile ist länger "
                                       "als %2 Zeichen")
                            .arg(path)
                            .arg(kMaxPlaylistEntryLength));
    return lines;
}

void writePlaylist(const QString& path, const QStringList& entries) {
    // Checked before any byte is built, so a refused list never touches the file.
    if (!std::all_of(entries.begin(), entries.end(), storableEntry))
        throw EFCreateError(path); // such an entry would come back as two
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString& entry : entries)
        size += entry.size() + 2;
    bytes.reserve(size + size / 8); // room for a few multi-byte characters
    for (const QString& entry : entries) {
        bytes += entry.toUtf8();
        bytes += "\r\n";
    }
    if (!writeFileAtomically(path, bytes))
        throw EFCreateError(path);
}

} // namespace trelvan
