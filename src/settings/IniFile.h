#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace trelvan {

// A settings file with the semantics of the Windows profile files:
//   - section and key names are matched without regard to case, the first
//     section and the first key of a name count;
//   - a write replaces the value in place, adds a missing key after the last
//     line of its section and a missing section at the end of the file;
//   - every other line stays byte for byte as it was, and so does the line of
//     a key whose value reads as the one written;
//   - values are plain text, not escaped; on reading, blanks around key and
//     value are dropped, then one pair of matching outer quotes ("..." or
//     '...'), and a value is cut after 2047 characters. A value that would lose
//     its own outer quotes that way is written in one more pair of "...".
// Nothing is cached: each read looks at the file, each write reads the file
// again and replaces it atomically, so a write is complete on disk before the
// next one starts and a crash never leaves half a file; a write that changes
// nothing leaves the file alone. Reading never fails.
// New lines end in CR LF. A file that begins with a UTF-16 byte-order mark
// (little- or big-endian) is read as UTF-16 and written back so, mark
// included; any other file is UTF-8 (Windows-1252 where it is not valid
// UTF-8), and new files are UTF-8. Only a regular file is read (a symbolic
// link is followed): anything else counts as an unreadable file.
class IniFile {
public:
    // One key of a batch: its section, its name and its value (for a batch
    // read, the default).
    struct Value {
        QString section;
        QString key;
        QString value;
    };

    // The largest settings file read; the program's own is a few hundred bytes.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The value, or `defaultValue` when the file, the section or the key is missing.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // The value as an integer (decimal, or hexadecimal after "$", "0x", "0X"),
    // or `defaultValue` when missing, empty or no integer.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // Throw EIniWriteError with the file's path when the file cannot be written
    // (read-only file or folder, unreadable existing file) or when the text
    // cannot be stored as one line (a line break in the value, a name that
    // would read back as something else). The file is then unchanged.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

    // Several values from one read of the file, in the order asked; each is
    // what readString would give, with the request's value as the default.
    QStringList readStrings(const QList<Value>& requests) const;
    // Several values in one atomic replacement of the file: it is read once,
    // the values are set in the order given, exactly as writeString sets them
    // one by one, and it is written once (not at all when nothing changed). When any value cannot
    // be stored or the file cannot be written, EIniWriteError is thrown and nothing changes.
    void writeStrings(const QList<Value>& values);

    // Throws EFOpenError (or EFileTooLarge) when the file exists but cannot
    // be read; nothing when it is missing or readable.
    void checkReadable() const;

    // The longest value a read returns.
    static constexpr qsizetype kMaxValueLength = 2047;

private:
    QString path_;
};

} // namespace trelvan
