#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace trelvan {

// Which of the desk's two lists plays.
enum class PlayingList { None, Background, Break };

// Where the show stands: what the program needs to come back to after an end
// that was not a normal quit. A few hundred bytes, kept in the show folder.
struct ShowPlace {
    QString testFolderPath; // the chosen test, as TestSelection holds it
    QString testName;
    int movementCounter = 0; // the media number played last
    PlayingList list = PlayingList::None;
    // The playing entry: its row and its text, so that a list changed in the
    // meantime is noticed rather than playing another song.
    int entryRow = -1;
    QString entryText;
    qint64 songPositionMs = 0;
    int cue = -1; // the cue that plays (0 .. 3), -1 when none
    qint64 cuePositionMs = 0;

    bool operator==(const ShowPlace&) const = default;

    // The place without the running positions: what a command changes.
    ShowPlace withoutPositions() const;
};

// The file's text: a first line naming it, one "key=value" line a field
// (texts percent-encoded, so a name with a line break or "=" stays one
// value) and an end line, so a file cut short is told from a whole one.
QByteArray showPlaceText(const ShowPlace& place);
// Nothing for a text that is not a whole place file of this program.
std::optional<ShowPlace> showPlaceFromText(const QByteArray& text);

// The hidden file beside the folder's lock.
QString showPlaceFilePath(const QString& showFolder);
// Nothing when the file is missing or is no whole place file.
std::optional<ShowPlace> readShowPlace(const QString& path);
// Replaces the file atomically; false when it cannot be written.
bool writeShowPlace(const QString& path, const ShowPlace& place);

} // namespace trelvan
