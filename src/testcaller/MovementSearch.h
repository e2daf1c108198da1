#pragma once

#include <QString>
#include <QtGlobal>

namespace trelvan {

// Where movement k's block lies in the document's plain text: from the first
// "k<TAB>" to the next "k+1<TAB>" after it, or to the end of the text. This is
// the rule of the highlight; the checker and the announcement maker read the
// document with it too, so they see what the operator will see.
struct MovementBlock {
    qsizetype start = -1; // position of "k<TAB>", -1 when there is none
    qsizetype end = -1;   // one past the block's last character
    bool found() const { return start >= 0; }
};

// `next` is the number whose "<number><TAB>" ends the block (normally k + 1).
MovementBlock findMovementBlock(const QString& text, int k, int next);

// The search text of movement k: its number and a TAB.
QString movementMarker(int k);

} // namespace trelvan
