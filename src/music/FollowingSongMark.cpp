#include "music/FollowingSongMark.h"

namespace trelvan {

void FollowingSongDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(kFollowingSongRole).toBool())
        return;
    option->text = kFollowingSongMarker + option->text;
    option->font.setItalic(true);
}

} // namespace trelvan
