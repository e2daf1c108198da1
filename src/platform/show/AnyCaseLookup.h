#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace trelvan {

// The file or folder `relative` below `base`, each part of its path matched
// without regard to letter case where the exact name does not exist (the exact
// name wins). Nothing when there is no such entry.
std::optional<QString> findIgnoringCase(const QString& base, const QString& relative);

// The path of the file `name` in `folder` (which ends in a separator): the
// exact name when it exists, else a name that differs only in letter case,
// else the exact name.
QString fileInFolder(const QString& folder, const QString& name);

// Finds files and folders without regard to letter case; each folder is
// listed once, so that a list of thousands of songs is looked up at once.
class AnyCaseFolders {
public:
    // See findIgnoringCase.
    std::optional<QString> find(const QString& base, const QString& relative);

private:
    struct Listing {
        QSet<QString> names;
        QHash<QString, QString> byFoldedName;
    };
    const Listing& listing(const QString& folder);
    std::optional<QString> entryIgnoringCase(const QString& folder, const QString& name);

    QHash<QString, Listing> listings_;
};

} // namespace trelvan
