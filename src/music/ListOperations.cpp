/*
 * Helpers shared by the list handlers: reading and replacing a QListWidget's entries, reading and
 * setting its selection, testing paths as playable files, and naming the working and staged copies
 * in the program folder. The only shared state is the shuffle seed source, a function-local static
 * that setShuffleSeedSource writes and nextShuffleSeed reads.
 */
#include "music/ListOperations.h"
#include "platform/files/FileCopy.h"

#include "platform/show/ProgramFolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>

namespace trelvan {

namespace {

// A function-local static, built on first use; default-constructed it is an empty function, so
// nextShuffleSeed falls back to the clock until a source is set.
ShuffleSeedSource& seedSource() {
    static ShuffleSeedSource source;
    return source;
}

} // namespace

QStringList listEntries(const QListWidget* list) {
    QStringList entries;
    const int count = list->count();
    entries.reserve(count);
    for (int row = 0; row < count; ++row)
        entries.append(list->item(row)->text());
    return entries;
}

void replaceListEntries(QListWidget* list, const QStringList& entries) {
    // The earlier updates state is put back rather than forced on, so a caller that had already
    // switched updates off keeps them off.
    const bool updates = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(entries);
    list->setUpdatesEnabled(updates);
}

int selectedIndex(const QListWidget* list) {
    // With several selected rows, the first index the selection model reports is taken.
    const QModelIndexList rows = list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void selectEntry(QListWidget* list, int row) {
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void selectFirstEntry(QListWidget* list) {
    selectEntry(list, 0);
}

bool isMusicFile(const QString& path) {
    static const QStringList kinds = {QStringLiteral("mp3"), QStringLiteral("wav"),
                                      QStringLiteral("flac"), QStringLiteral("ogg"),
                                      QStringLiteral("m4a")};
    const QFileInfo file(path);
    // Only the part after the last dot counts, in any case: "Song.MP3" passes, "song.mp3.bak" does
    // not, and neither does a folder named "x.mp3".
    return file.isFile() && kinds.contains(file.suffix(), Qt::CaseInsensitive);
}

QString listWorkingCopy() {
    return programFolder() + QStringLiteral("temp.mp3");
}

QString listStagedCopy() {
    return programFolder() + QStringLiteral(".temp.mp3.next");
}

bool makeListWorkingCopy(const QString& source) {
    // An entry naming the working copy itself is gone once it is removed, and
    // counts as missing.
    return copyReplacing(source, listWorkingCopy());
}

bool isSongFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool canFollowInList(const QString& entry) {
    // An entry naming the working copy itself is gone once the step has
    // removed the copy.
    return isSongFile(entry) && QFileInfo(entry) != QFileInfo(listWorkingCopy());
}

void setShuffleSeedSource(ShuffleSeedSource source) {
    seedSource() = std::move(source);
}

quint32 nextShuffleSeed() {
    if (seedSource())
        return seedSource()();
    // Two shuffles within the same second get the same seed and so the same order.
    return static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
}

} // namespace trelvan
