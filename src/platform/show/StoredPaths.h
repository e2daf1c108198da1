#pragma once

#include "platform/show/AnyCaseLookup.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace trelvan {

// A stored path in this system's notation: backslashes become "/" and a drive
// letter ("C:") is dropped.
QString portablePath(const QString& stored);

// The path to use for `stored`, a path kept in the show's files: the stored
// path when it exists; else the same file below `currentFolder` by its path
// relative to `madeInFolder` (the program folder the show was saved in); else
// the file of that name in the same sub-folder of `currentFolder`, or directly
// in it. Nothing when the file is found nowhere.
std::optional<QString> resolveStoredPath(const QString& stored, const QString& madeInFolder,
                                         const QString& currentFolder);

// Resolves the stored paths of one show (see resolveStoredPath); each folder
// is listed once, so a list of thousands of songs is resolved at once.
class StoredPathResolver {
public:
    StoredPathResolver(const QString& madeInFolder, const QString& currentFolder);
    std::optional<QString> resolve(const QString& stored);
    std::optional<QString> findIgnoringCase(const QString& base, const QString& relative) {
        return folders_.find(base, relative);
    }

private:
    QString madeInFolder_;
    QString currentFolder_;
    AnyCaseFolders folders_;
};

// The paths to read for `stored` below the program folder (see
// resolveStoredPath): an empty path stays empty, and a path found nowhere
// stays as stored and is counted for the operator's message.
QStringList readablePaths(const QStringList& stored, const QString& madeInFolder);
QString readablePath(const QString& stored, const QString& madeInFolder);
// The same without counting: for a list the operator loads by hand.
QStringList foundOrStoredPaths(const QStringList& stored, const QString& madeInFolder);

// The same for the chosen test's folder `stored`, kept relative to the
// program folder ("group/test/"): the folder path to use, relative to the
// program folder where it lies there; counted and kept as stored when no
// such folder is found.
QString readableTestFolder(const QString& stored, const QString& madeInFolder);

} // namespace trelvan
