/*
 * Splits text into lines with one template, forEachLine, shared by raw bytes and decoded QString.
 * Decodes file bytes by trying UTF-8, then Windows-1252, then Latin-1.
 */
#include "platform/files/TextLines.h"

#include <QStringDecoder>

namespace trelvan {
namespace {

// Calls `line(begin, length, endLength)` for every line of `text`.
template <typename Text, typename Char, typename Visit>
void forEachLine(const Text& text, Char cr, Char lf, Visit line) {
    const qsizetype n = text.size();
    qsizetype begin = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != cr && text[i] != lf)
            continue;
        // A CR directly followed by LF is one two-character end: "a\r\nb\n" gives line(0, 1, 2)
        // and line(3, 1, 1), and nothing more, since begin then equals the size.
        const qsizetype endLength = (text[i] == cr && i + 1 < n && text[i + 1] == lf) ? 2 : 1;
        line(begin, i - begin, endLength);
        i += endLength - 1;
        begin = i + 1;
    }
    // A last line without an end gets end length 0, as "a\rb" ends with line(2, 1, 0).
    if (begin < n)
        line(begin, n - begin, 0);
}

} // namespace

QList<RawLine> splitRawLines(const QByteArray& bytes) {
    QList<RawLine> lines;
    forEachLine(bytes, '\r', '\n', [&](qsizetype begin, qsizetype length, qsizetype endLength) {
        lines.append({bytes.mid(begin, length), bytes.mid(begin + length, endLength)});
    });
    return lines;
}

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    // isValid is false when this Qt cannot decode by that name; Latin-1 below maps every byte to a
    // character and cannot fail.
    if (windows.isValid()) {
        text = windows(bytes);
        if (!windows.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    forEachLine(text, QChar(u'\r'), QChar(u'\n'),
                [&](qsizetype begin, qsizetype length, qsizetype) {
                    lines.append(text.mid(begin, length));
                });
    return lines;
}

} // namespace trelvan
