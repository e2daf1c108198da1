// The mouse, the keys and the drags on the desk's lists and cue fields: a
// double-click on a cue's field restarts it; Delete removes a list's selected
// song, Ctrl+Z takes back its last change; an entry dragged with the mouse is
// handed to the lists' drag handlers; song files dragged from the file
// manager are appended to a list or chosen for a cue.
#include "music/DeskInput.h"
#include "music/ListEditor.h"
#include "music/ListOperations.h"
#include "music/Musik.h"
#include "platform/errors/ErrorBox.h"
#include "platform/show/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <functional>

namespace trelvan {
namespace {

// Marks a drag of a list entry; the entry itself travels through DragStartIndex.
const QString kListEntryMime = QStringLiteral("application/x-trelvan-list-entry");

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

bool DeskInput::eventFilter(QObject* watched, QEvent* event) {
    for (CueControls& cue : d.cues) {
        if (watched == cue.edit && event->type() == QEvent::MouseButtonDblClick) {
            d.giveDeskCommand(cueCommand(LiveCommand::RestartCue1, cue.index));
            return false;
        }
        if (watched == cue.edit && cueFileDropEvent(cue, event))
            return true;
    }
    if (ListControls* list = listOfWidget(watched))
        return listKeyEvent(*list, event);
    if (ListControls* list = listOfViewport(watched))
        return listFileDropEvent(*list, event) || listViewportEvent(list->list, event);
    return false;
}

ListControls* DeskInput::listOfWidget(const QObject* watched) {
    for (ListControls* list : {&d.backgroundList, &d.breakList})
        if (watched == list->list)
            return list;
    return nullptr;
}

bool DeskInput::listKeyEvent(ListControls& list, QEvent* event) {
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
        (&list == &d.backgroundList ? d.SongausPlayListelschen1 : d.SongausPlayListloeschen1)
            ->trigger();
    else
        runHandler([this, &list] { ListEditor(d).undo(list); });
    return true;
}

// Drags of another program (the file manager); the lists' own drags are left
// to the list handlers.
bool DeskInput::listFileDropEvent(ListControls& list, QEvent* event) {
    if (!isDragEvent(event))
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop->source() || !drop->mimeData()->hasUrls())
        return false;
    takeDroppedSongs(
        drop, [this, &list](const QStringList& files) { ListEditor(d).appendPaths(list, files); });
    return true;
}

// Every drag onto a cue's field is ours: the field shows a file's name and
// takes no typed or dropped text.
bool DeskInput::cueFileDropEvent(CueControls& cue, QEvent* event) {
    if (!isDragEvent(event))
        return false;
    takeDroppedSongs(static_cast<QDropEvent*>(event), [this, &cue](const QStringList& files) {
        d.chooseDroppedCueFile(cue, files.first());
    });
    return true;
}

// The mouse on a list: a drag of an entry, a double-click.

ListControls* DeskInput::listOfViewport(const QObject* watched) {
    for (ListControls* list : {&d.backgroundList, &d.breakList}) {
        if (watched == list->list->viewport())
            return list;
    }
    return nullptr;
}

bool DeskInput::listViewportEvent(QListWidget* list, QEvent* event) {
    using T = TfrmMusik;
    TfrmMusik& desk = d;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            dragPressList_ = list;
            dragPressPosition_ = mouse->position().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QListWidgetItem* pressed = dragPressList_ == list && (mouse->buttons() & Qt::LeftButton)
                                       ? list->itemAt(dragPressPosition_)
                                       : nullptr;
        if (!pressed)
            return false;
        // The list never sees these moves: it would select the entries under
        // the mouse before the drag begins, and the drag would take the entry
        // next to the pressed one.
        if ((mouse->position().toPoint() - dragPressPosition_).manhattanLength() >=
            QApplication::startDragDistance()) {
            dragPressList_ = nullptr;
            startListDrag(list, list->row(pressed));
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragPressList_ = nullptr;
        return false;
    case QEvent::MouseButtonDblClick: {
        const auto handler = list == d.ListBox1 ? &T::ListBox1DblClick : &T::ListBox2DblClick;
        runHandler([&desk, handler] { (desk.*handler)(); });
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        bool accept = false;
        runHandler([&] { listDragOver(list, drag->source(), drag->position().toPoint(), accept); });
        if (accept)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        runHandler([&] { listDragDrop(list, drop->source(), drop->position().toPoint()); });
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

void DeskInput::startListDrag(QListWidget* list, int pressedRow) {
    // The dragged entry is the pressed one, selected as the press left it.
    selectEntry(list, pressedRow);
    runHandler([&] { listStartDrag(list, list); });
    // The dragged entry travels by DragStartIndex; the data only marks the drag.
    auto* data = new QMimeData;
    data->setData(kListEntryMime, QByteArray());
    auto* drag = new QDrag(list);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void DeskInput::listStartDrag(QListWidget* list, QObject* sender) {
    if (list == d.ListBox1)
        d.ListBox1StartDrag(sender);
    else
        d.ListBox2StartDrag(sender);
}

void DeskInput::listDragOver(QListWidget* list, QObject* source, const QPoint& position,
                             bool& accept) {
    if (list == d.ListBox1)
        d.ListBox1DragOver(source, position, accept);
    else
        d.ListBox2DragOver(source, position, accept);
}

void DeskInput::listDragDrop(QListWidget* list, QObject* source, const QPoint& position) {
    if (list == d.ListBox1)
        d.ListBox1DragDrop(source, position);
    else
        d.ListBox2DragDrop(source, position);
}

} // namespace trelvan
