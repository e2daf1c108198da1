/*
 * Turns a ShowPlace into a small line-based text and back, and reads and writes that text as a
 * file in the show folder. showPlaceText writes a fixed first line, nine key=value lines and an
 * end line. showPlaceFromText first splits a text into fields with fieldsOf, then reads each field
 * with a FieldReader. The reader remembers any failure, so all fields are read in one pass and
 * checked once at the end. Writing goes through writeFileAtomically.
 */
#include "app/ShowPlace.h"

#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QUrl>
#include <climits>

namespace trelvan {
namespace {

const QByteArray kFirstLine = "Trelvan-Control show place 1";
const QByteArray kEndLine = "end";
// A place file is a few hundred bytes; anything much larger is not one.
constexpr qint64 kMaximumFileSize = 64 * 1024;

// listFromName inverts this by trying all three values against it.
QByteArray listName(PlayingList list) {
    switch (list) {
    case PlayingList::Background:
        return "background";
    case PlayingList::Break:
        return "break";
    case PlayingList::None:
        break;
    }
    return "none";
}

std::optional<PlayingList> listFromName(const QByteArray& name) {
    for (const PlayingList list : {PlayingList::None, PlayingList::Background, PlayingList::Break})
        if (listName(list) == name)
            return list;
    return std::nullopt;
}

QByteArray encoded(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

// The fields of a place text; nothing unless it starts with the first line,
// ends with the end line and every line between is "key=value", each key once.
std::optional<QHash<QByteArray, QByteArray>> fieldsOf(const QByteArray& text) {
    // A text without its final line break was cut short. Chopping that one break before splitting
    // keeps the split from giving an empty last line: "A\nend\n" becomes the two lines "A" and
    // "end".
    if (!text.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    if (lines.size() < 2 || lines.first() != kFirstLine || lines.last() != kEndLine)
        return std::nullopt;
    QHash<QByteArray, QByteArray> fields;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf('=');
        // equals <= 0 rejects both a line with no "=" (indexOf gives -1) and a line with an empty
        // key (0).
        if (equals <= 0)
            return std::nullopt;
        const QByteArray key = lines[i].left(equals);
        if (fields.contains(key))
            return std::nullopt;
        fields.insert(key, lines[i].mid(equals + 1));
    }
    return fields;
}

// Reads each field of the place in turn; the first one missing or out of its
// range makes the whole place unreadable.
class FieldReader {
public:
    explicit FieldReader(const QHash<QByteArray, QByteArray>& fields) : fields_(fields) {}

    bool ok() const { return ok_; }

    QString text(const char* key) {
        const auto found = fields_.constFind(key);
        if (found == fields_.cend()) {
            ok_ = false;
            return {};
        }
        return QUrl::fromPercentEncoding(*found);
    }

    qint64 number(const char* key, qint64 lowest, qint64 highest) {
        bool parsed = false;
        // A missing key yields an empty value, which does not parse, so it fails just like an
        // out-of-range number.
        const qint64 value = fields_.value(key).toLongLong(&parsed);
        if (!parsed || value < lowest || value > highest) {
            ok_ = false;
            // On failure the lowest bound is returned, so the caller still stores an in-range
            // value. The place is dropped anyway once ok() is false.
            return lowest;
        }
        return value;
    }

    PlayingList list(const char* key) {
        const std::optional<PlayingList> list = listFromName(fields_.value(key));
        if (!list)
            ok_ = false;
        return list.value_or(PlayingList::None);
    }

private:
    const QHash<QByteArray, QByteArray>& fields_;
    bool ok_ = true;
};

// One hundred days in milliseconds (8 640 000 000), the upper bound for both running positions.
constexpr qint64 kLongestMediumMs = qint64(100) * 24 * 3600 * 1000;

} // namespace

ShowPlace ShowPlace::withoutPositions() const {
    ShowPlace place = *this;
    place.songPositionMs = 0;
    place.cuePositionMs = 0;
    return place;
}

QByteArray showPlaceText(const ShowPlace& place) {
    QByteArray text = kFirstLine + '\n';
    const auto line = [&text](const char* key, const QByteArray& value) {
        text += key;
        text += '=';
        text += value;
        text += '\n';
    };
    line("test", encoded(place.testFolderPath));
    line("testName", encoded(place.testName));
    line("movementCounter", QByteArray::number(place.movementCounter));
    line("list", listName(place.list));
    line("entryRow", QByteArray::number(place.entryRow));
    line("entry", encoded(place.entryText));
    line("songPosition", QByteArray::number(place.songPositionMs));
    line("cue", QByteArray::number(place.cue));
    line("cuePosition", QByteArray::number(place.cuePositionMs));
    return text + kEndLine + '\n';
}

std::optional<ShowPlace> showPlaceFromText(const QByteArray& text) {
    const std::optional<QHash<QByteArray, QByteArray>> fields = fieldsOf(text);
    if (!fields)
        return std::nullopt;
    FieldReader read(*fields);
    ShowPlace place;
    place.testFolderPath = read.text("test");
    place.testName = read.text("testName");
    // The int casts cannot overflow: each of these three ranges lies inside int.
    place.movementCounter = int(read.number("movementCounter", INT_MIN, INT_MAX));
    place.list = read.list("list");
    place.entryRow = int(read.number("entryRow", -1, INT_MAX));
    place.entryText = read.text("entry");
    place.songPositionMs = read.number("songPosition", 0, kLongestMediumMs);
    place.cue = int(read.number("cue", -1, 3));
    place.cuePositionMs = read.number("cuePosition", 0, kLongestMediumMs);
    // All nine keys are read before the single check. A missing key has already failed in the
    // reader, and the count of nine rejects a text with any extra key, for example a tenth line
    // "x=1".
    if (!read.ok() || fields->size() != 9)
        return std::nullopt;
    return place;
}

QString showPlaceFilePath(const QString& showFolder) {
    return QDir(showFolder).filePath(QStringLiteral(".trelvan-control.place"));
}

std::optional<ShowPlace> readShowPlace(const QString& path) {
    QFile file(path);
    // The size is checked before opening. A missing file reports size 0 and then fails to open.
    // The read itself is capped at the same size.
    if (file.size() > kMaximumFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return showPlaceFromText(file.read(kMaximumFileSize));
}

bool writeShowPlace(const QString& path, const ShowPlace& place) {
    return writeFileAtomically(path, showPlaceText(place));
}

} // namespace trelvan
