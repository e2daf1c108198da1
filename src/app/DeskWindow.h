#pragma once

class QWidget;

namespace trelvan {

class TfrmMusik;

// Makes the music desk a tool window of the main window, so that it stays in
// front of it (a click on the maximised main window no longer hides it), and
// opens it where the operator left it when that place lies on a screen now.
// From then on its place is stored whenever it is closed.
void attachDeskToMainWindow(TfrmMusik& desk, QWidget& mainWindow);

// Stores the desk's place, if it has been shown; for the end of the program,
// when the desk is still open.
void storeDeskPlace(const TfrmMusik& desk);

} // namespace trelvan
