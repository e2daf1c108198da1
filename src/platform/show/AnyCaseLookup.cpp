/*
 * Resolves a path below a folder part by part, preferring each exact entry name and otherwise
 * taking one that differs only in letter case. AnyCaseFolders keeps one listing per folder string.
 * Repeated lookups through the same object therefore read each folder from disk once. find walks
 * the parts of the relative path, and each matched entry becomes the folder searched for the next
 * part. findIgnoringCase builds a fresh object for every call, so nothing is cached between calls.
 * fileInFolder matches only files in one folder, uses no cache, and falls back to the exact name.
 */
#include "platform/show/AnyCaseLookup.h"

#include "platform/show/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace trelvan {

// The cache is keyed by the exact folder string. A folder that cannot be listed is stored as an
// empty listing and stays empty for the lifetime of this object.
const AnyCaseFolders::Listing& AnyCaseFolders::listing(const QString& folder) {
    const auto cached = listings_.constFind(folder);
    if (cached != listings_.constEnd())
        return *cached;
    Listing listing;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        listing.names.insert(entry);
        // The first in name order stands for all names of one spelling.
        listing.byFoldedName.insert(entry.toCaseFolded(), entry);
    }
    return *listings_.insert(folder, listing);
}

std::optional<QString> AnyCaseFolders::entryIgnoringCase(const QString& folder,
                                                         const QString& name) {
    const Listing& entries = listing(folder);
    // The exact name is checked first. When both "Song.mp3" and "song.mp3" exist, the spelling
    // asked for is returned.
    if (entries.names.contains(name))
        return withTrailingSeparator(folder) + name;
    const auto found = entries.byFoldedName.constFind(name.toCaseFolded());
    if (found == entries.byFoldedName.constEnd())
        return std::nullopt;
    return withTrailingSeparator(folder) + *found;
}

std::optional<QString> AnyCaseFolders::find(const QString& base, const QString& relative) {
    QString found = base;
    // Empty parts are skipped, so a leading, trailing or doubled "/" adds nothing, and an empty
    // relative path returns base as it is. For example, base "/show" with "LISTS/x.ls" matches
    // "Lists" in "/show", then looks for "x.ls" in "/show/Lists".
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const auto entry = entryIgnoringCase(found, part);
        if (!entry)
            return std::nullopt;
        found = *entry;
    }
    return found;
}

std::optional<QString> findIgnoringCase(const QString& base, const QString& relative) {
    return AnyCaseFolders().find(base, relative);
}

// `folder` must already end in a separator, because names are appended to it directly. When no
// file matches, the exact path is returned even though it does not exist.
QString fileInFolder(const QString& folder, const QString& name) {
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder + file;
    }
    return exact;
}

} // namespace trelvan
