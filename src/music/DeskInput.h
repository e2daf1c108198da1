#pragma once

#include <QObject>
#include <QPoint>

class QEvent;
class QListWidget;

namespace trelvan {

class TfrmMusik;
struct CueControls;
struct ListControls;

// The desk's filter of the mouse, the keys and the drags on its lists and cue
// fields: it turns them into the desk's commands and into calls of its named
// drag handlers, which decide what a drag does.
class DeskInput : public QObject {
public:
    explicit DeskInput(TfrmMusik& desk) : d(desk) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Delete and Ctrl+Z on a list; files dragged from elsewhere onto a list
    // or a cue's field.
    ListControls* listOfWidget(const QObject* watched);
    bool listKeyEvent(ListControls& list, QEvent* event);
    bool listFileDropEvent(ListControls& list, QEvent* event);
    bool cueFileDropEvent(CueControls& cue, QEvent* event);
    // The mouse on a list's entries: a drag of an entry, a double-click.
    ListControls* listOfViewport(const QObject* watched);
    bool listViewportEvent(QListWidget* list, QEvent* event);
    void startListDrag(QListWidget* list, int pressedRow);
    void listStartDrag(QListWidget* list, QObject* sender);
    void listDragOver(QListWidget* list, QObject* source, const QPoint& position, bool& accept);
    void listDragDrop(QListWidget* list, QObject* source, const QPoint& position);

    TfrmMusik& d;
    QPoint dragPressPosition_;
    QListWidget* dragPressList_ = nullptr;
};

} // namespace trelvan
