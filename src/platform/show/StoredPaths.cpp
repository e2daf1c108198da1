/*
 * Maps paths stored in a show's files onto the folders of the current machine. portablePath
 * rewrites Windows notation. StoredPathResolver::resolve tries, in order: the stored path as it
 * is, its place relative to the folder the show was made in, its last folder and file name, and
 * the file name alone. Each lookup is done case-insensitively below the current folder, through
 * one AnyCaseFolders cache per resolver. readablePaths and readableTestFolder report unresolved
 * entries to the missing-entries message; foundOrStoredPaths does not.
 */
#include "platform/show/StoredPaths.h"

#include "platform/show/MissingEntries.h"
#include "platform/show/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace trelvan {

namespace {

// `path` relative to `folder`, compared without regard to letter case, as the
// systems many shows are made on compare names; nothing when it lies elsewhere.
std::optional<QString> relativeTo(const QString& folder, const QString& path) {
    const QString prefix = withTrailingSeparator(QDir::cleanPath(portablePath(folder)));
    const QString cleaned = QDir::cleanPath(path);
    // A made-in folder that cleans to "/" is refused, because every absolute path would lie inside
    // it. The prefix ignores case, so "/Show/" applied to "/show/Lists/a.ls" gives "Lists/a.ls".
    if (prefix == QStringLiteral("/") || !cleaned.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    return cleaned.mid(prefix.size());
}

} // namespace

QString portablePath(const QString& stored) {
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The first two characters are dropped only for a letter followed by ':'. "C:\Show\a.mp3"
    // becomes "/Show/a.mp3", while "D:a.mp3" becomes the relative "a.mp3".
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        path.remove(0, 2);
    return path;
}

StoredPathResolver::StoredPathResolver(const QString& madeInFolder, const QString& currentFolder)
    : madeInFolder_(madeInFolder), currentFolder_(currentFolder) {}

std::optional<QString> StoredPathResolver::resolve(const QString& stored) {
    if (stored.isEmpty())
        return std::nullopt;
    // A path that exists is returned exactly as stored, with its notation and case unchanged.
    if (QFileInfo::exists(stored))
        return stored;
    const QString path = portablePath(stored);
    // A relative stored path is looked up only below the current folder. The remaining fallbacks
    // apply to absolute paths.
    if (!path.startsWith(QLatin1Char('/')))
        return findIgnoringCase(currentFolder_, path);
    if (!madeInFolder_.isEmpty()) {
        if (const auto relative = relativeTo(madeInFolder_, path)) {
            if (const auto found = findIgnoringCase(currentFolder_, *relative))
                return found;
        }
    }
    // For example, "/old/Songs/a.mp3" from a show made in "/other/" tries "Songs/a.mp3" and then
    // "a.mp3" below the current folder.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() >= 2) {
        if (const auto found = findIgnoringCase(
                currentFolder_, parts.at(parts.size() - 2) + QLatin1Char('/') + parts.last()))
            return found;
    }
    // A path of separators only has no parts and resolves to nothing.
    return parts.isEmpty() ? std::nullopt : findIgnoringCase(currentFolder_, parts.last());
}

std::optional<QString> resolveStoredPath(const QString& stored, const QString& madeInFolder,
                                         const QString& currentFolder) {
    return StoredPathResolver(madeInFolder, currentFolder).resolve(stored);
}

QStringList readablePaths(const QStringList& stored, const QString& madeInFolder) {
    StoredPathResolver resolver(madeInFolder, programFolder());
    QStringList paths;
    paths.reserve(stored.size());
    for (const QString& path : stored) {
        const std::optional<QString> found = resolver.resolve(path);
        // Empty stored paths pass through unchanged and are never counted as missing.
        if (!found && !path.isEmpty())
            noteMissingEntry(path);
        // An entry found nowhere keeps its stored text, so the list keeps its length and order.
        paths.append(found.value_or(path));
    }
    return paths;
}

QStringList foundOrStoredPaths(const QStringList& stored, const QString& madeInFolder) {
    StoredPathResolver resolver(madeInFolder, programFolder());
    QStringList paths;
    paths.reserve(stored.size());
    for (const QString& path : stored)
        paths.append(resolver.resolve(path).value_or(path));
    return paths;
}

QString readablePath(const QString& stored, const QString& madeInFolder) {
    return readablePaths({stored}, madeInFolder).constFirst();
}

QString readableTestFolder(const QString& stored, const QString& madeInFolder) {
    // The quick check avoids the resolver when the stored relative folder, such as "group/test/",
    // exists as written.
    if (stored.isEmpty() || QFileInfo(programFolder() + stored).isDir())
        return stored;
    const QString path = portablePath(stored);
    // A relative test folder is made absolute under the program folder. The resolver's fallbacks
    // can then match it. For example, "Group/Test/" finds "group/test" through the last-two-parts
    // lookup.
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : programFolder() + path;
    const auto found = resolveStoredPath(absolute, madeInFolder, programFolder());
    const auto relative =
        found && QFileInfo(*found).isDir() ? relativeTo(programFolder(), *found) : std::nullopt;
    if (!relative) {
        noteMissingEntry(stored);
        return stored;
    }
    return withTrailingSeparator(*relative);
}

} // namespace trelvan
