#pragma once

#include "music/rules/SongList.h"
#include "platform/dialogs/Dialogs.h"

#include <QString>
#include <QStringList>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

namespace trelvan {

// The widgets of one continuous-sound list (background or break music). The
// two lists share their handlers; each is told which list by one of these.
// A list as it was before a change: what Ctrl+Z brings back.
struct ListSnapshot {
    QStringList entries;
    int selected = -1;
};

// The widgets of a list, and the list as the list player plays it.
struct ListControls final : SongList {
    QListWidget* list = nullptr;
    QPushButton* play = nullptr;
    QPushButton* stop = nullptr;
    QFrame* panel = nullptr; // status strip: blue, red while the list plays
    QProgressBar* progress = nullptr;
    QLabel* time = nullptr;
    QLabel* elapsed = nullptr; // with the option: the time played and to the list's end
    QLabel* count = nullptr;
    QMenu* popup = nullptr;
    FileDialogRequest* songDialog = nullptr;
    QString workingFileName;             // "hintergrund.ls" or "pausen.ls"
    QString* workingFileField = nullptr; // BackgroundListFile or BreakListFile
    std::vector<ListSnapshot> undoSteps; // the latest last

    // The entries of the list widget (ContinuousPlayers.cpp).
    int size() const override;
    QString entry(int row) const override;
    int selectedRow() const override;
    void select(int row) override;
    // Keeps the list as it is before a change of it, for Ctrl+Z (ListEditing.cpp).
    void rememberForUndo();
};

} // namespace trelvan
