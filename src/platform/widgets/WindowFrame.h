#pragma once

#include <QRect>

class QWidget;

namespace trelvan {

// Gives a top-level window an outer rectangle: its frame, title bar included,
// lies at `outer`, and the client area is what is left inside. The window
// system tells the frame's size only once the window is shown (and again when
// it changes), so the client is sized again then; a window sized since by
// the operator or the program is left alone, and so is a maximised one. A
// rectangle that would reach past the screen's right edge is moved left.
void setFrameGeometry(QWidget* window, const QRect& outer);

} // namespace trelvan
