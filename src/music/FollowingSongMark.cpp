/*
 * Draws list entries through an optional text function, marks one row through a model role, and
 * moves that mark between models.
 */
#include "music/FollowingSongMark.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace trelvan {

void FollowingSongDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The text function runs first, so the marker is put before the shown title, not before the
    // path.
    if (entryText_)
        option->text = entryText_(index.data(Qt::DisplayRole).toString());
    if (!index.data(kFollowingSongRole).toBool())
        return;
    option->text = kFollowingSongMarker + option->text;
    option->font.setItalic(true);
}

bool FollowingSongDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    // Only with a text function does the hint show the raw path; otherwise the default tooltip
    // handling applies.
    if (!entryText_ || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
    return true;
}

void FollowingSongMark::moveTo(QAbstractItemModel* model, int row) {
    // A valid mark's model is alive: a model that goes invalidates the mark.
    if (mark_.isValid())
        model_->setData(mark_, QVariant(), kFollowingSongRole);
    // Cleared before the new model is kept, so a null model or a negative row leaves no mark
    // anywhere.
    mark_ = QPersistentModelIndex();
    model_ = model;
    if (!model || row < 0)
        return;
    mark_ = QPersistentModelIndex(model->index(row, 0));
    model->setData(mark_, true, kFollowingSongRole);
}

} // namespace trelvan
