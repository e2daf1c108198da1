/*
 * Finds a movement's block in plain text by its "number<TAB>" marker. The end marker is searched
 * only from the block's start onward.
 */
#include "testcaller/MovementSearch.h"

namespace trelvan {

QString movementMarker(int k) {
    return QString::number(k) + QLatin1Char('\t');
}

MovementBlock findMovementBlock(const QString& text, int k, int next) {
    MovementBlock block;
    block.start = text.indexOf(movementMarker(k));
    if (block.start < 0)
        return block;
    const qsizetype found = text.indexOf(movementMarker(next), block.start);
    block.end = found >= 0 ? found : text.size();
    return block;
}

} // namespace trelvan
