#pragma once

#include <QColor>
#include <QSize>

class QDialog;
class QLabel;
class QWidget;

namespace trelvan {

// The look every window of the program shares: its background, text colour
// and dialog font.
void applyWindowLook(QWidget* window);

// A dialog of a fixed size with a title bar and a close box only.
void makeFixedSizeDialog(QDialog* dialog, const QSize& size);

// A label at (left, top), as large as its text.
QLabel* placeLabel(QWidget* parent, int left, int top, const QString& text);

// Fills the control's background with a colour of its own.
void setBackground(QWidget* widget, const QColor& colour);

// The colour of the control's text (labels, buttons, edits).
void setTextColour(QWidget* widget, const QColor& colour);

// Makes a control's font smaller, a point at a time, until `text` (one or
// more lines; "&" marks a mnemonic and takes no room) fits into `space`. The
// fonts fontconfig substitutes for the requested families can be wider than
// the layout allows, and a caption cut off at its ends helps nobody.
void shrinkFontToFit(QWidget* widget, const QString& text, const QSize& space);

// The same for a label's text and a width.
void shrinkFontToWidth(QLabel* label, int width);

// Sets a right-aligned label's text; the label keeps its right edge and grows
// to the left (and downwards) until the text fits whole.
void setTextKeepingRightEdge(QLabel* label, const QString& text);

} // namespace trelvan
