// Editing the two continuous-sound lists (ListEditor.h), the desk's handlers
// of their menus and drags, and the song count under each list. The mouse
// plumbing that starts and delivers a drag is in DeskInput.cpp.
#include "music/DeskTitles.h"
#include "music/ListEditor.h"
#include "music/ListOperations.h"
#include "music/ListRules.h"
#include "music/Musik.h"
#include "music/PlayerDisplay.h"
#include "music/PlaylistFile.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/errors/ErrorBox.h"
#include "platform/errors/Exceptions.h"
#include "platform/widgets/WidgetLook.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>

#include <optional>

namespace trelvan {

namespace {

// The chosen paths that a list file can hold; the others go to `refused`.
QStringList storablePaths(const QStringList& paths, QStringList& refused) {
    QStringList storable;
    for (const QString& path : paths)
        (storableEntry(path) ? storable : refused).append(path);
    return storable;
}

// Told after the other paths have been taken in, so that they are not lost.
void reportRefused(const QStringList& refused) {
    if (!refused.isEmpty())
        throw Exception(unstorableEntriesText(refused));
}

// The entry under a point of the list's viewport; none below the last.
std::optional<int> entryAt(const ListControls& list, const QPoint& position) {
    if (const QListWidgetItem* item = list.list->itemAt(position))
        return list.list->row(item);
    return std::nullopt;
}

} // namespace

void ListEditor::newList(ListControls& list) {
    QStringList refused;
    const QStringList paths = storablePaths(dialogs().openFiles(*list.songDialog), refused);
    if (!paths.isEmpty()) {
        list.rememberForUndo();
        replaceListEntries(list.list, paths);
        finishEdit(list);
    }
    reportRefused(refused);
}

void ListEditor::append(ListControls& list) {
    appendPaths(list, dialogs().openFiles(*list.songDialog));
}

// Nothing is removed: a hint entry still in the list stays first.
void ListEditor::appendPaths(ListControls& list, const QStringList& chosen) {
    QStringList refused;
    const QStringList paths = storablePaths(chosen, refused);
    if (!paths.isEmpty()) {
        list.rememberForUndo();
        list.list->setUpdatesEnabled(false);
        list.list->addItems(paths);
        list.list->setUpdatesEnabled(true);
        finishEdit(list);
    }
    reportRefused(refused);
}

// Without a selected entry nothing is removed, but the count and the
// working file are refreshed all the same.
void ListEditor::deleteSong(ListControls& list) {
    const int row = selectedIndex(list.list);
    if (row >= 0) {
        list.rememberForUndo();
        delete list.list->takeItem(row);
    }
    finishEdit(list);
}

// The list as it was before its last change; its selection too.
void ListEditor::undo(ListControls& list) {
    if (list.undoSteps.empty())
        return;
    const ListSnapshot before = std::move(list.undoSteps.back());
    list.undoSteps.pop_back();
    replaceListEntries(list.list, before.entries);
    selectEntry(list.list, before.selected);
    d.showSongCount(list, list.list->count());
    d.markFollowingSong();
    d.SaveWorkingList(list);
}

// The number of entries does not change, so the count stays as it is.
void ListEditor::shuffle(ListControls& list) {
    list.rememberForUndo();
    QStringList entries = listEntries(list.list);
    shuffleEntries(entries, nextShuffleSeed());
    replaceListEntries(list.list, entries);
    selectFirstEntry(list.list);
    d.markFollowingSong();
    d.SaveWorkingList(list);
}

void ListEditor::startDrag(ListControls& list, QObject* sender) {
    if (sender == list.list)
        d.DragStartIndex = selectedIndex(list.list);
}

// Entries of either list may be dropped on either list; the selection
// follows the mouse and marks where the drop would land.
void ListEditor::dragOver(ListControls& list, QObject* source, const QPoint& position,
                          bool& accept) {
    accept = source == d.ListBox1 || source == d.ListBox2;
    if (const int row = entryAt(list, position).value_or(-1); row >= 0)
        selectEntry(list.list, row);
}

void ListEditor::drop(ListControls& list, QObject* source, const QPoint& position) {
    const std::optional<int> target = entryAt(list, position);
    QStringList entries = listEntries(list.list);
    DropResult result;
    if (source == list.list) {
        const int from = d.DragStartIndex;
        result = dropWithin(entries, from, target);
        if (!result.changed)
            return;
        list.rememberForUndo();
        list.list->item(from)->setText(entries.at(from));
        list.list->item(result.selectIndex)->setText(entries.at(result.selectIndex));
    } else if (ListControls& second = d.otherList(list); source == second.list) {
        result = dropCopy(entries, listEntries(second.list), d.DragStartIndex, target);
        if (!result.changed)
            return;
        list.rememberForUndo();
        list.list->insertItem(result.selectIndex, entries.at(result.selectIndex));
    } else {
        return;
    }
    selectEntry(list.list, result.selectIndex);
    // A changed list is kept like any other edit, so that the next start
    // of the program finds it as shown.
    d.showSongCount(list, list.list->count());
    d.markFollowingSong();
    d.SaveWorkingList(list);
}

// Count, selection and working file after an edit of the menu.
void ListEditor::finishEdit(ListControls& list) {
    d.showSongCount(list, list.list->count());
    selectFirstEntry(list.list);
    d.markFollowingSong();
    d.SaveWorkingList(list);
}

void TfrmMusik::PlayListerstellen1Click() {
    ListEditor(*this).newList(backgroundList);
}
void TfrmMusik::andiePlayListanfgen1Click() {
    ListEditor(*this).append(backgroundList);
}
void TfrmMusik::SongausPlayListelschen1Click() {
    ListEditor(*this).deleteSong(backgroundList);
}
void TfrmMusik::mischenClick() {
    ListEditor(*this).shuffle(backgroundList);
}
void TfrmMusik::PausenMusikladen1Click() {
    ListEditor(*this).newList(breakList);
}
void TfrmMusik::anPlayList2anfgenClick() {
    ListEditor(*this).append(breakList);
}
void TfrmMusik::SongausPlayListloeschen1Click() {
    ListEditor(*this).deleteSong(breakList);
}
void TfrmMusik::Playlistmischen1Click() {
    ListEditor(*this).shuffle(breakList);
}

// An operator who took back a hundred changes has gone far enough.
constexpr std::size_t kMaxUndoSteps = 100;

void ListControls::rememberForUndo() {
    if (undoSteps.size() == kMaxUndoSteps)
        undoSteps.erase(undoSteps.begin());
    undoSteps.push_back({listEntries(list), selectedIndex(list)});
}

void TfrmMusik::ListBox1StartDrag(QObject* sender) {
    ListEditor(*this).startDrag(backgroundList, sender);
}
void TfrmMusik::ListBox1DragOver(QObject* source, const QPoint& position, bool& accept) {
    ListEditor(*this).dragOver(backgroundList, source, position, accept);
}
void TfrmMusik::ListBox1DragDrop(QObject* source, const QPoint& position) {
    ListEditor(*this).drop(backgroundList, source, position);
}
void TfrmMusik::ListBox2StartDrag(QObject* sender) {
    ListEditor(*this).startDrag(breakList, sender);
}
void TfrmMusik::ListBox2DragOver(QObject* source, const QPoint& position, bool& accept) {
    ListEditor(*this).dragOver(breakList, source, position, accept);
}
void TfrmMusik::ListBox2DragDrop(QObject* source, const QPoint& position) {
    ListEditor(*this).drop(breakList, source, position);
}

QString TfrmMusik::SpielZeit1(int count) const {
    return songCountText(count);
}

void TfrmMusik::showSongCount(ListControls& list, int count) {
    if (!titles_->wanted()) {
        setTextKeepingRightEdge(list.count, SpielZeit1(count));
        return;
    }
    titles_->requestListTags(list);
    titles_->showCount(list);
}

ListControls& TfrmMusik::otherList(ListControls& list) {
    return &list == &backgroundList ? breakList : backgroundList;
}

} // namespace trelvan
