#pragma once

// How a list shows the entry that follows the current song: in italics, after
// a marker. The entry's text stays the song's path, since the list files and
// the step read the texts; only the drawing adds the marker.

#include <QString>
#include <QStyledItemDelegate>

namespace trelvan {

// The item data role that is true for the entry that follows.
inline constexpr int kFollowingSongRole = Qt::UserRole + 1;

// Drawn before the entry that follows.
inline const QString kFollowingSongMarker = QStringLiteral("\u25B8 ");

// Draws the entries of a list, the one that follows marked.
class FollowingSongDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Public, so that how an entry is shown can be read without drawing it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace trelvan
