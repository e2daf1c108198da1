#pragma once

// How a list shows the entry that follows the current song: in italics, after
// a marker. The entry's text stays the song's path, since the list files and
// the step read the texts; only the drawing adds the marker.

#include <QPersistentModelIndex>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemModel;

namespace trelvan {

// The item data role that is true for the entry that follows.
inline constexpr int kFollowingSongRole = Qt::UserRole + 1;

// Drawn before the entry that follows.
inline const QString kFollowingSongMarker = QStringLiteral("\u25B8 ");

// How an entry (a path) is shown; empty: as it is.
using EntryText = std::function<QString(const QString& entry)>;

// Draws the entries of a list, the one that follows marked; each shown
// through `entryText` when one is set, with its path as its hint then.
class FollowingSongDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEntryText(EntryText entryText) { entryText_ = std::move(entryText); }
    // Public, so that how an entry is shown can be read without drawing it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    EntryText entryText_;
};

// The one entry of the lists marked as the one that follows, if any.
class FollowingSongMark {
public:
    // Moves the mark to `row` of `model`; a row below 0 leaves no mark.
    void moveTo(QAbstractItemModel* model, int row);

private:
    QAbstractItemModel* model_ = nullptr;
    QPersistentModelIndex mark_;
};

} // namespace trelvan
