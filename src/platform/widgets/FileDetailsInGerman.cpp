/*
 * Wraps the file dialog's model and replaces only the display text of the size and date columns
 * with German formatting. Every other column and role passes through unchanged, as do folder
 * sizes. If the source model is not a QFileSystemModel, everything passes through.
 */
#include "platform/widgets/FileDetailsInGerman.h"

#include <QFileSystemModel>

namespace trelvan {
namespace {

// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

QVariant FileDetailsInGerman::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int column = index.column();
    if (!files || role != Qt::DisplayRole || (column != kSizeColumn && column != kDateColumn))
        return QIdentityProxyModel::data(index, role);
    // The index is mapped to the source because lastModified, isDir and size expect the source
    // model's own indexes.
    const QModelIndex source = mapToSource(index);
    if (column == kDateColumn)
        return german_.toString(files->lastModified(source), QLocale::ShortFormat);
    // Folders show no size, as in the model itself.
    if (files->isDir(source))
        return QIdentityProxyModel::data(index, role);
    return german_.formattedDataSize(files->size(source));
}

} // namespace trelvan
