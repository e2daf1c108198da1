// What an operator expects of a list beside its menu: Delete removes the
// selected song, Ctrl+Z takes back the list's last change, and song files
// dragged from the file manager are appended to a list or chosen for a cue.
#include "music/ListOperations.h"
#include "music/Musik.h"
#include "platform/errors/ErrorBox.h"
#include "platform/show/ProgramFolder.h"

#include <QAction>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <functional>

namespace trelvan {
namespace {

// The song files among what is dragged from another program, in its order.
QStringList droppedSongFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && isMusicFile(url.toLocalFile()))
            files << url.toLocalFile();
    return files;
}

// A drag of song files from another program is taken as a copy, and on the
// drop its files are handed to `take`; a drag without song files is refused.
void takeDroppedSongs(QDropEvent* drop, const std::function<void(const QStringList&)>& take) {
    const QStringList files = droppedSongFiles(drop->mimeData());
    if (files.isEmpty()) {
        drop->ignore();
        return;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (drop->type() == QEvent::Drop)
        runHandler([&take, &files] { take(files); });
}

bool isDragEvent(const QEvent* event) {
    return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
           event->type() == QEvent::Drop;
}

enum class ListKey { None, Delete, Undo };

ListKey listKeyOf(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
        return ListKey::Delete;
    if (key->matches(QKeySequence::Undo))
        return ListKey::Undo;
    return ListKey::None;
}

} // namespace

ListControls* TfrmMusik::listOfWidget(const QObject* watched) {
    for (ListControls* list : {&backgroundList, &breakList})
        if (watched == list->list)
            return list;
    return nullptr;
}

bool TfrmMusik::listKeyEvent(ListControls& list, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const ListKey command = listKeyOf(key);
    if (command == ListKey::None)
        return false;
    // Ours, before any shortcut of the window.
    key->accept();
    if (event->type() == QEvent::ShortcutOverride)
        return false;
    if (command == ListKey::Delete)
        (&list == &backgroundList ? SongausPlayListelschen1 : SongausPlayListloeschen1)->trigger();
    else
        runHandler([this, &list] { undoListChange(list); });
    return true;
}

// Drags of another program (the file manager); the lists' own drags are left
// to the list handlers.
bool TfrmMusik::listFileDropEvent(ListControls& list, QEvent* event) {
    if (!isDragEvent(event))
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop->source() || !drop->mimeData()->hasUrls())
        return false;
    takeDroppedSongs(drop,
                     [this, &list](const QStringList& files) { appendDroppedSongs(list, files); });
    return true;
}

// Every drag onto a cue's field is ours: the field shows a file's name and
// takes no typed or dropped text.
bool TfrmMusik::cueFileDropEvent(CueControls& cue, QEvent* event) {
    if (!isDragEvent(event))
        return false;
    takeDroppedSongs(static_cast<QDropEvent*>(event), [this, &cue](const QStringList& files) {
        chooseDroppedCueFile(cue, files.first());
    });
    return true;
}

// As a choice through "...": the cue that plays goes on with its copy, the
// new file plays from the next Play, and the choice is stored at once.
void TfrmMusik::chooseDroppedCueFile(CueControls& cue, const QString& path) {
    CuePath[cue.index] = path;
    cue.edit->setText(fileNamePart(path));
    SaveMusicSettings();
}

} // namespace trelvan
