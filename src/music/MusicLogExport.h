#pragma once

class QWidget;

namespace trelvan {

// "Datei / Musikfolge exportieren…": asks for one of the show days that have a
// music log (the latest first) and for a target file, and copies that day's
// log there. Says so when the show has no log yet; a copy that cannot be
// written throws (EFCreateError, EFWriteError) for the error box.
void exportMusicLog(QWidget* parent);

} // namespace trelvan
