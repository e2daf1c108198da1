#pragma once

#include <QStringList>

class QObject;
class QPoint;

namespace trelvan {

struct ListControls;
class TfrmMusik;

// Edits one of the desk's two lists as its menus, keys and drags ask: the
// entries, the selection, the count, the undo steps and the working file.
// Editing never touches the player: a list that plays goes on with the song
// at NextSongIndex of its edited entries, and its mark of the following
// entry is drawn anew.
class ListEditor {
public:
    explicit ListEditor(TfrmMusik& desk) : d(desk) {}

    // Its menu's first four entries: a new list, append, delete the selected
    // song, shuffle.
    void newList(ListControls& list);
    void append(ListControls& list);
    void deleteSong(ListControls& list);
    void shuffle(ListControls& list);
    // Songs dropped from the file manager, appended as "an Play List anfügen"
    // appends them.
    void appendPaths(ListControls& list, const QStringList& chosen);
    // Ctrl+Z: the list as it was before its last change, written to its
    // working file; nothing when no change is left to take back.
    void undo(ListControls& list);
    // Dragging entries within a list (exchange) and into the other (copy);
    // positions are in the list's viewport coordinates.
    void startDrag(ListControls& list, QObject* sender);
    void dragOver(ListControls& list, QObject* source, const QPoint& position, bool& accept);
    void drop(ListControls& list, QObject* source, const QPoint& position);

private:
    void finishEdit(ListControls& list);

    TfrmMusik& d;
};

} // namespace trelvan
