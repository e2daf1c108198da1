#include "music/FollowingSongMark.h"

#include <QAbstractItemModel>

namespace trelvan {

void FollowingSongDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(kFollowingSongRole).toBool())
        return;
    option->text = kFollowingSongMarker + option->text;
    option->font.setItalic(true);
}

void FollowingSongMark::moveTo(QAbstractItemModel* model, int row) {
    // A valid mark's model is alive: a model that goes invalidates the mark.
    if (mark_.isValid())
        model_->setData(mark_, QVariant(), kFollowingSongRole);
    mark_ = QPersistentModelIndex();
    model_ = model;
    if (!model || row < 0)
        return;
    mark_ = QPersistentModelIndex(model->index(row, 0));
    model->setData(mark_, true, kFollowingSongRole);
}

} // namespace trelvan
