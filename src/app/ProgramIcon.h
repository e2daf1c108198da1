#pragma once

#include <QImage>

namespace trelvan {

// The program's icon, 32 × 32: a test sheet with its centre line and a red
// mark on the window colour, drawn in code so that no image file is needed.
QImage drawProgramIcon();

} // namespace trelvan
