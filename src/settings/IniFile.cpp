#include "settings/IniFile.h"

#include "platform/IntText.h"
#include "platform/errors/Exceptions.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileRead.h"
#include "platform/files/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>
#include <utility>

namespace trelvan {
namespace {

const QByteArray kNewLineEnd = QByteArrayLiteral("\r\n");

// The name of a section header line "[name]", blanks around it ignored.
std::optional<QString> sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

// A "key=value" line; the value is everything after the first "=".
std::optional<Entry> entryOf(const QString& line) {
    if (sectionName(line))
        return std::nullopt;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    Entry entry{line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
    if (entry.key.isEmpty())
        return std::nullopt;
    return entry;
}

bool isQuote(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// One pair of matching quotes around a value is not part of it, so a value
// quoted by hand in the file reads as the text between the quotes.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// The value as it stands after the "=": a value that would lose its own outer
// quotes on reading gets one more pair, so it reads back as written.
QByteArray storedForm(const QString& value) {
    const QString trimmed = value.trimmed();
    if (unquoted(trimmed) == trimmed)
        return value.toUtf8();
    return '"' + value.toUtf8() + '"';
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file's lines, their text decoded, as far as a section lookup needs them.
class Lines {
public:
    explicit Lines(const QByteArray& bytes) : raw_(splitRawLines(bytes)) {
        texts_.reserve(raw_.size());
        for (const RawLine& line : std::as_const(raw_))
            texts_.append(decodeText(line.text));
        if (!texts_.isEmpty() && texts_.front().startsWith(QChar(0xFEFF)))
            texts_.front().remove(0, 1);
    }

    qsizetype size() const { return raw_.size(); }
    const QString& text(qsizetype i) const { return texts_.at(i); }

    // Changes keep the decoded texts in step, so that the next lookup of a
    // batch sees what an earlier one added.
    void insert(qsizetype at, const RawLine& line) {
        raw_.insert(at, line);
        texts_.insert(at, decodeText(line.text));
    }
    void append(const RawLine& line) { insert(size(), line); }
    void setText(qsizetype at, const QByteArray& text) {
        raw_[at].text = text;
        texts_[at] = decodeText(text);
    }
    // Gives a last line without line end one, so that a line can follow it.
    void endLine(qsizetype at) {
        if (raw_[at].end.isEmpty())
            raw_[at].end = kNewLineEnd;
    }
    const QByteArray& rawText(qsizetype at) const { return raw_.at(at).text; }

    // Index of the section's header, or -1.
    qsizetype findSection(const QString& section) const {
        for (qsizetype i = 0; i < size(); ++i) {
            const auto name = sectionName(texts_.at(i));
            if (name && sameName(*name, section))
                return i;
        }
        return -1;
    }

    // One past the section's last line: the next header or the end.
    qsizetype sectionEnd(qsizetype header) const {
        qsizetype i = header + 1;
        while (i < size() && !sectionName(texts_.at(i)))
            ++i;
        return i;
    }

    // Index of the key's line within the section, or -1.
    qsizetype findKey(qsizetype header, const QString& key) const {
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const auto entry = entryOf(texts_.at(i));
            if (entry && sameName(entry->key, key))
                return i;
        }
        return -1;
    }

    QByteArray bytes() const {
        QByteArray out;
        for (const RawLine& line : raw_)
            out += line.text + line.end;
        return out;
    }

private:
    QList<RawLine> raw_;
    QStringList texts_;
};

// How the file stores its text. The lines are looked up and changed as UTF-8
// bytes; a UTF-16 file is converted to them on reading and back on writing,
// so it stays UTF-16 with its byte-order mark.
enum class FileEncoding { Utf8, Utf16Le, Utf16Be };

struct FileText {
    FileEncoding encoding = FileEncoding::Utf8;
    QByteArray utf8; // the file's text without a UTF-16 byte-order mark
};

const QByteArray kUtf16LeMark = QByteArrayLiteral("\xff\xfe");
const QByteArray kUtf16BeMark = QByteArrayLiteral("\xfe\xff");

FileEncoding encodingOf(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf16LeMark))
        return FileEncoding::Utf16Le;
    if (bytes.startsWith(kUtf16BeMark))
        return FileEncoding::Utf16Be;
    return FileEncoding::Utf8;
}

QStringConverter::Encoding utf16Of(FileEncoding encoding) {
    return encoding == FileEncoding::Utf16Le ? QStringConverter::Utf16LE
                                             : QStringConverter::Utf16BE;
}

FileText textOf(const QByteArray& bytes) {
    const FileEncoding encoding = encodingOf(bytes);
    if (encoding == FileEncoding::Utf8)
        return {encoding, bytes};
    // Only the mark just detected is dropped; anything after it is text.
    QStringDecoder decoder(utf16Of(encoding), QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(bytes.mid(kUtf16LeMark.size()));
    return {encoding, text.toUtf8()};
}

QByteArray bytesOf(const FileText& text) {
    if (text.encoding == FileEncoding::Utf8)
        return text.utf8;
    QStringEncoder encoder(utf16Of(text.encoding), QStringConverter::Flag::Stateless);
    const QByteArray mark = text.encoding == FileEncoding::Utf16Le ? kUtf16LeMark : kUtf16BeMark;
    return mark + QByteArray(encoder(QString::fromUtf8(text.utf8)));
}

bool isMissing(const QString& path) {
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink();
}

// The file as read: no bytes for a missing file. An existing file that cannot
// be read gives a problem: rewriting it from nothing would destroy it.
FileContent readContent(const QString& path) {
    if (isMissing(path))
        return {};
    return readRegularFile(path, IniFile::kMaxFileBytes);
}

std::optional<FileText> readText(const QString& path) {
    const FileContent content = readContent(path);
    if (content.problem != ReadProblem::None)
        return std::nullopt;
    return textOf(content.bytes);
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Names and values that could not be read back as written.
bool storable(const QString& section, const QString& key, const QString& value) {
    if (section.isEmpty() || section != section.trimmed() || hasLineBreak(section) ||
        section.contains(QLatin1Char(']')))
        return false;
    if (key.isEmpty() || key != key.trimmed() || hasLineBreak(key) ||
        key.contains(QLatin1Char('=')) || key.startsWith(QLatin1Char('[')))
        return false;
    return !hasLineBreak(value);
}

// The value of the key's line as a read gives it, before the cut to the
// longest value.
QString storedValue(const Lines& lines, qsizetype at) {
    return unquoted(entryOf(lines.text(at))->value);
}

void setValue(Lines& lines, const QString& section, const QString& key, const QString& value) {
    const QByteArray entry = key.toUtf8() + '=' + storedForm(value);
    const qsizetype header = lines.findSection(section);
    if (header < 0) {
        if (lines.size() > 0) {
            lines.endLine(lines.size() - 1);
            if (!lines.text(lines.size() - 1).trimmed().isEmpty())
                lines.append({QByteArray(), kNewLineEnd}); // a blank line between sections
        }
        lines.append({'[' + section.toUtf8() + ']', kNewLineEnd});
        lines.append({entry, kNewLineEnd});
        return;
    }
    const qsizetype at = lines.findKey(header, key);
    if (at >= 0) {
        // A line that already reads as the value keeps the blanks and quotes
        // it was written with.
        if (storedValue(lines, at) == value)
            return;
        // Keep the key as it is spelt in the file, with its blanks, up to the "=".
        const QByteArray& text = lines.rawText(at);
        lines.setText(at, text.left(text.indexOf('=') + 1) + storedForm(value));
        return;
    }
    // After the section's last non-blank line, so blank lines that separate it
    // from the next section stay where they are.
    qsizetype last = header;
    const qsizetype end = lines.sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (!lines.text(i).trimmed().isEmpty())
            last = i;
    }
    lines.endLine(last);
    lines.insert(last + 1, {entry, kNewLineEnd});
}

// The value of a key as a read gives it, or `defaultValue`.
QString valueIn(const Lines& lines, const QString& section, const QString& key,
                const QString& defaultValue) {
    const qsizetype header = lines.findSection(section);
    const qsizetype at = header < 0 ? -1 : lines.findKey(header, key);
    if (at < 0)
        return defaultValue;
    QString value = storedValue(lines, at);
    if (value.size() > IniFile::kMaxValueLength) {
        value.truncate(IniFile::kMaxValueLength);
        if (value.back().isHighSurrogate())
            value.chop(1); // never half a character
    }
    return value;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    return readStrings({{section, key, defaultValue}}).constFirst();
}

QStringList IniFile::readStrings(const QList<Value>& requests) const {
    const auto text = readText(path_);
    const Lines lines(text ? text->utf8 : QByteArray());
    QStringList values;
    values.reserve(requests.size());
    for (const Value& request : requests)
        values.append(valueIn(lines, request.section, request.key, request.value));
    return values;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    return parseIntegerOr(readString(section, key, QString()), defaultValue);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    writeStrings({{section, key, value}});
}

void IniFile::writeStrings(const QList<Value>& values) {
    const auto text = readText(path_);
    if (!text)
        throw EIniWriteError(path_);
    for (const Value& each : values) {
        if (!storable(each.section, each.key, each.value))
            throw EIniWriteError(path_);
    }
    Lines lines(text->utf8);
    for (const Value& each : values)
        setValue(lines, each.section, each.key, each.value);
    const QByteArray changed = lines.bytes();
    if (changed == text->utf8)
        return; // nothing to change: the file is not even replaced
    if (!writeFileAtomically(path_, bytesOf({text->encoding, changed})))
        throw EIniWriteError(path_);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::checkReadable() const {
    throwReadProblem(readContent(path_).problem, path_, kMaxFileBytes);
}

} // namespace trelvan
