#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

namespace trelvan {

// Shows the file dialog's size and date columns in German ("353,11 KiB",
// "12.12.26 18:04"). The file system model formats them in the machine's
// locale, which on a show PC set up in English or as "C" gives English
// month names and decimal points inside an otherwise German dialog.
class FileDetailsInGerman : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const QLocale german_{QLocale::German, QLocale::Germany};
};

} // namespace trelvan
