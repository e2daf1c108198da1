/*
 * Turns millisecond lengths and song tags into the desk's German texts, and sums list lengths.
 * lengthOfEntries carries a complete flag that atLeast turns into a "mind." prefix, so a sum with
 * unknown entries reads as a lower bound.
 */
#include "music/SongTitles.h"

#include "platform/show/ProgramFolder.h"

#include <algorithm>

namespace trelvan {
namespace {

QString atLeast(const ListLength& length) {
    return (length.complete ? QString() : QStringLiteral("mind. ")) + lengthText(length.ms);
}

} // namespace

QString lengthText(qint64 ms) {
    // Negative lengths show as 0:00. For example, 3725000 ms is 3725 s, giving hours 1, minutes
    // "02" (padded only because an hour is shown) and seconds "05", so "1:02:05"; 65000 ms gives
    // "1:05".
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    const QString minutesAndSeconds = QStringLiteral("%1:%2").arg(
        seconds / 3600 > 0 ? QStringLiteral("%1").arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                           : QString::number(seconds / 60),
        QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0')));
    if (seconds < 3600)
        return minutesAndSeconds;
    return QString::number(seconds / 3600) + QLatin1Char(':') + minutesAndSeconds;
}

QString songTitleText(const QString& path, const std::optional<SongTags>& tags) {
    const QString fileName = fileNamePart(path);
    if (!tags)
        return fileName;
    QString text = tags->title.isEmpty() ? fileName : tags->title;
    if (!tags->artist.isEmpty())
        text = tags->artist + QStringLiteral(" \u2013 ") + text;
    if (tags->durationMs >= 0)
        text += QStringLiteral(" (") + lengthText(tags->durationMs) + QLatin1Char(')');
    return text;
}

ListLength lengthOfEntries(const SongList& list, int firstRow, const EntryLength& lengthOf) {
    ListLength total;
    // A negative firstRow starts at row 0. An unknown length adds nothing but marks the total
    // incomplete, so the known entries still count.
    for (int row = std::max(firstRow, 0); row < list.size(); ++row) {
        const std::optional<qint64> length = lengthOf(list.entry(row));
        if (length)
            total.ms += *length;
        else
            total.complete = false;
    }
    return total;
}

QString songCountWithLengthText(int count, const ListLength& length) {
    return QString::number(count) + QStringLiteral(" Songs, ") + atLeast(length);
}

QString elapsedTimeText(qint64 positionMs) {
    return lengthText(positionMs);
}

QString listEndText(const ListLength& untilEnd) {
    return QStringLiteral("Listenende in ") + atLeast(untilEnd);
}

} // namespace trelvan
