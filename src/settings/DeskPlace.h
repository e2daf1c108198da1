#pragma once

#include <QRect>
#include <optional>

namespace trelvan {

// Where the music desk stood and how large it was (its frame, title bar
// included), kept in "Optionen" as "MusikFenster=left,top,width,height" so that
// a desk moved to a second screen opens there again. Nothing is stored until
// the desk has been shown; without the key the desk opens as it always did.
inline constexpr int kMinDeskWidth = 200;
inline constexpr int kMinDeskHeight = 150;

// The stored place; nothing when the key is missing, not four whole numbers,
// or smaller than a usable desk.
std::optional<QRect> readDeskPlace();
// Throws EIniWriteError, the file unchanged, when it cannot be written.
void writeDeskPlace(const QRect& frame);

} // namespace trelvan
