/*
 * Picks the show folder the program starts in, creates the home show folder from a demo copy when
 * needed, and maps paths stored in a show back onto files of the current show folder.
 * StoredPathResolver first tries the stored path, then the same place relative to the folder the
 * show was made in, then shorter tails of the path. It matches each name regardless of letter case
 * and caches one directory listing per folder. Paths it cannot find are counted in process-wide
 * state, which takeMissingEntriesMessage turns into a single message until resetMissingEntries
 * clears it.
 */
#include "platform/ShowFolder.h"

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace trelvan {
namespace {

// --- start folder ----------------------------------------------------------

bool hasFolderArgument(const QStringList& arguments) {
    // Only a --folder followed by a value counts, or the --folder=value form; a bare --folder at
    // the end is ignored.
    const qsizetype at = arguments.indexOf(QStringLiteral("--folder"));
    if (at >= 0 && at + 1 < arguments.size())
        return true;
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return argument.startsWith(QStringLiteral("--folder="));
    });
}

// An installed program has its shared files beside its bin folder; its own
// folder belongs to the system, never to one show.
bool isInstalledProgram(const QString& executableFolder) {
    return QFileInfo(withTrailingSeparator(executableFolder) +
                     QStringLiteral("../share/trelvan-control"))
        .isDir();
}

bool isPortableInstallation(const QString& executableFolder) {
    // A portable copy keeps its show in its own folder, so that folder must be writable.
    return QFileInfo(executableFolder).isWritable() && !isInstalledProgram(executableFolder);
}

QString homeShowFolder(const QString& homeFolder) {
    return withTrailingSeparator(withTrailingSeparator(homeFolder) + kHomeShowFolderName);
}

// --- copying the demo ------------------------------------------------------

bool copyFolder(const QString& source, const QString& target) {
    // The target is made first, so a demo with no entries still gives a folder.
    if (!QDir().mkpath(target))
        return false;
    QDirIterator entries(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    const QDir sourceDir(source);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString copy = withTrailingSeparator(target) + sourceDir.relativeFilePath(path);
        // Each folder is made with mkpath and each file is copied; the first failure of either
        // step, or of adding the owner's rights, stops the copy with false.
        const bool copied =
            entries.fileInfo().isDir() ? QDir().mkpath(copy) : QFile::copy(path, copy);
        // Installed files are read-only; the operator's copy is theirs to change.
        if (!copied || !QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner |
                                                        QFile::ReadOwner))
            return false;
    }
    return true;
}

// The program folder the demo was saved in, as its settings file names it.
QByteArray storedProgramFolder(const QByteArray& settings) {
    // The key counts only at the start of a line: either at the very start of the settings or
    // right after a newline.
    const QByteArray key = "aExePath=";
    const qsizetype at = settings.indexOf("\n" + key);
    if (at < 0 && !settings.startsWith(key))
        return {};
    const qsizetype start = (at < 0 ? 0 : at + 1) + key.size();
    const qsizetype end = settings.indexOf('\n', start);
    // The value runs to the end of its line, or to the end of the settings, and trimmed drops
    // blanks and a carriage return.
    return settings.mid(start, end < 0 ? -1 : end - start).trimmed();
}

// The settings and the lists of a fresh copy in `copyFolder` name the files
// of the show folder it becomes, `finalFolder`.
bool pointStoredPathsTo(const QString& copyFolder, const QString& finalFolder) {
    const QDir folder(copyFolder);
    // Only the first settings file found is read for the old folder; if it names no folder,
    // nothing is rewritten.
    const QStringList settingsFiles = folder.entryList({QStringLiteral("*.INI")}, QDir::Files);
    if (settingsFiles.isEmpty())
        return true; // a demo without settings names no paths
    const FileContent settings =
        readRegularFile(folder.filePath(settingsFiles.first()), 1024 * 1024);
    const QByteArray oldFolder = storedProgramFolder(settings.bytes);
    if (oldFolder.isEmpty())
        return true;
    // Every occurrence of the old folder's bytes in the settings and list files becomes the final
    // folder's path, so the renamed copy names its own files.
    const QByteArray newFolder = withTrailingSeparator(QDir::cleanPath(finalFolder)).toUtf8();
    const QStringList files = folder.entryList(
        {QStringLiteral("*.INI"), QStringLiteral("*.ls"), QStringLiteral("*.lst")}, QDir::Files);
    for (const QString& name : files) {
        FileContent content = readRegularFile(folder.filePath(name), 64 * 1024 * 1024);
        // A file that cannot be read, or cannot be written back, fails the whole preparation, and
        // the caller then removes the copy.
        if (content.problem != ReadProblem::None ||
            !writeFileAtomically(folder.filePath(name),
                                 content.bytes.replace(oldFolder, newFolder)))
            return false;
    }
    return true;
}

// --- stored paths ----------------------------------------------------------

// `path` relative to `folder`, compared without regard to letter case, as the
// systems many shows are made on compare names; nothing when it lies elsewhere.
std::optional<QString> relativeTo(const QString& folder, const QString& path) {
    const QString prefix = withTrailingSeparator(QDir::cleanPath(portablePath(folder)));
    const QString cleaned = QDir::cleanPath(path);
    // A prefix of only the root would match every absolute path, so it is refused. Example: with
    // the prefix /Shows/Gala/, the path /shows/gala/Musik/a.mp3 gives Musik/a.mp3.
    if (prefix == QStringLiteral("/") || !cleaned.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    return cleaned.mid(prefix.size());
}

// The missing-entry count, the name list and the taken flag live in function-local statics, shared
// by every caller in the process until resetMissingEntries.
int& missingCount() {
    static int count = 0;
    return count;
}

// The first entries found nowhere, by their stored path, for the message.
constexpr int kMissingNamesShown = 10;
QStringList& missingNames() {
    static QStringList names;
    return names;
}

void noteMissing(const QString& stored) {
    ++missingCount();
    // Only the first ten names are kept for the message, while the count keeps growing past them.
    if (missingNames().size() < kMissingNamesShown)
        missingNames().append(stored);
}

// The list under the message: one stored path a line, and how many more.
QString missingNamesText() {
    QString text;
    for (const QString& name : missingNames())
        text += QStringLiteral("\n") + name;
    // With 13 missing entries, ten names are listed and the last line gives the 3 more.
    const int more = missingCount() - static_cast<int>(missingNames().size());
    if (more == 1)
        text += QStringLiteral("\nund 1 weiterer");
    else if (more > 1)
        text += QStringLiteral("\nund %1 weitere").arg(more);
    return text;
}

bool& missingMessageTaken() {
    static bool taken = false;
    return taken;
}

} // namespace

QString chooseStartFolder(const QStringList& arguments, const StartPlaces& places) {
    // The start folder is chosen in this order: a --folder argument, a remembered folder that
    // still exists, a writable portable program folder, and last the home show folder.
    if (hasFolderArgument(arguments))
        return programFolderFromArguments(arguments, places.executableFolder);
    if (!places.chosenFolder.isEmpty() && QFileInfo(places.chosenFolder).isDir())
        return withTrailingSeparator(QFileInfo(places.chosenFolder).absoluteFilePath());
    if (isPortableInstallation(places.executableFolder))
        return withTrailingSeparator(places.executableFolder);
    return homeShowFolder(places.homeFolder);
}

QStringList demoShowCandidates(const QString& executableFolder) {
    const QString folder = withTrailingSeparator(executableFolder);
    // The installed shared demo is tried before one beside the executable.
    return {QDir::cleanPath(folder + QStringLiteral("../share/trelvan-control/demo-show")),
            folder + QStringLiteral("demo-show")};
}

std::optional<QString> prepareShowFolder(const QString& folder, const QStringList& demoCandidates) {
    const QFileInfo info(folder);
    // An existing folder needs no preparation, and a file in its place cannot become one.
    if (info.isDir())
        return std::nullopt;
    const QString cannotMake =
        QStringLiteral("Der Show-Ordner %1 kann nicht angelegt werden.").arg(folder);
    if (info.exists())
        return cannotMake;
    const auto demo = std::find_if(demoCandidates.begin(), demoCandidates.end(),
                                   [](const QString& path) { return QFileInfo(path).isDir(); });
    // Without a demo the folder is simply created, empty.
    if (demo == demoCandidates.end())
        return QDir().mkpath(folder) ? std::nullopt : std::optional<QString>(cannotMake);
    // Copied beside the show folder and renamed into place, so a copy cut off
    // half-way is never taken for a show folder at the next start.
    const QString copy = QDir::cleanPath(folder) + QStringLiteral(".neu");
    // Any copy left from an earlier failed attempt is removed first, because copying onto existing
    // files fails.
    QDir(copy).removeRecursively();
    if (!copyFolder(*demo, copy) || !pointStoredPathsTo(copy, folder) ||
        !QDir().rename(copy, QDir::cleanPath(folder))) {
        QDir(copy).removeRecursively();
        return QStringLiteral("Die Demo-Show kann nicht in den Show-Ordner %1 kopiert werden.")
            .arg(folder);
    }
    return std::nullopt;
}

StartFolder startFolder(const QStringList& arguments, const QString& executablePath) {
    const StartPlaces places{QFileInfo(executablePath).absolutePath(), QDir::homePath(),
                             chosenShowFolder()};
    StartFolder start{chooseStartFolder(arguments, places), std::nullopt};
    // Only the home show folder is created or filled. If that fails, the program falls back to its
    // executable folder and passes the reason on.
    if (start.folder == homeShowFolder(places.homeFolder)) {
        start.problem =
            prepareShowFolder(start.folder, demoShowCandidates(places.executableFolder));
        if (start.problem)
            start.folder = withTrailingSeparator(places.executableFolder);
    }
    return start;
}

QString chosenShowFolderFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/show-ordner");
}

QString chosenShowFolder() {
    const FileContent content = readRegularFile(chosenShowFolderFile(), 64 * 1024);
    // An unreadable or absent file means no folder was chosen, which is given as an empty string.
    if (content.problem != ReadProblem::None)
        return {};
    return QString::fromUtf8(content.bytes).trimmed();
}

void rememberChosenShowFolder(const QString& folder) {
    const QString file = chosenShowFolderFile();
    // The configuration folder is made first; if that or the write fails, EFCreateError is thrown
    // naming the file.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()) ||
        !writeFileAtomically(file, folder.toUtf8() + '\n'))
        throw EFCreateError(file);
}

QString portablePath(const QString& stored) {
    QString path = stored;
    // Turns a stored Windows path into one with slashes and no drive: C:\Shows\a.mp3 becomes
    // /Shows/a.mp3, while D:Musik becomes the relative Musik.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        path.remove(0, 2);
    return path;
}

StoredPathResolver::StoredPathResolver(const QString& madeInFolder, const QString& currentFolder)
    : madeInFolder_(madeInFolder), currentFolder_(currentFolder) {}

const StoredPathResolver::Listing& StoredPathResolver::listing(const QString& folder) {
    // Each folder is listed once per resolver, and later lookups in the same folder reuse that
    // listing.
    const auto cached = listings_.constFind(folder);
    if (cached != listings_.constEnd())
        return *cached;
    Listing listing;
    // Hidden and system entries are listed too, sorted by name.
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        listing.names.insert(entry);
        // The first in name order stands for all names of one spelling.
        listing.byFoldedName.insert(entry.toCaseFolded(), entry);
    }
    return *listings_.insert(folder, listing);
}

std::optional<QString> StoredPathResolver::entryIgnoringCase(const QString& folder,
                                                             const QString& name) {
    const Listing& entries = listing(folder);
    // An exact name wins over one that matches only when case is folded.
    if (entries.names.contains(name))
        return withTrailingSeparator(folder) + name;
    const auto found = entries.byFoldedName.constFind(name.toCaseFolded());
    if (found == entries.byFoldedName.constEnd())
        return std::nullopt;
    return withTrailingSeparator(folder) + *found;
}

std::optional<QString> StoredPathResolver::findIgnoringCase(const QString& base,
                                                            const QString& relative) {
    QString found = base;
    // Each part is matched inside the folder found so far. Empty parts from doubled slashes are
    // skipped, and . or .. never match because listings leave them out. An empty relative path
    // returns the base.
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const auto entry = entryIgnoringCase(found, part);
        if (!entry)
            return std::nullopt;
        found = *entry;
    }
    return found;
}

std::optional<QString> StoredPathResolver::resolve(const QString& stored) {
    if (stored.isEmpty())
        return std::nullopt;
    // A stored path that exists as written is used as it is.
    if (QFileInfo::exists(stored))
        return stored;
    const QString path = portablePath(stored);
    // A relative path is looked up only under the current folder.
    if (!path.startsWith(QLatin1Char('/')))
        return findIgnoringCase(currentFolder_, path);
    if (!madeInFolder_.isEmpty()) {
        // Example: C:\Alt\Show\Musik\a.mp3, made in C:\Alt\Show, is tried as Musik/a.mp3 under the
        // current folder.
        if (const auto relative = relativeTo(madeInFolder_, path)) {
            if (const auto found = findIgnoringCase(currentFolder_, *relative))
                return found;
        }
    }
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Failing that, it tries the last folder with the file name, then the file name alone:
    // /X/Y/Musik/a.mp3 tries Musik/a.mp3, then a.mp3.
    if (parts.size() >= 2) {
        if (const auto found = findIgnoringCase(
                currentFolder_, parts.at(parts.size() - 2) + QLatin1Char('/') + parts.last()))
            return found;
    }
    return parts.isEmpty() ? std::nullopt : findIgnoringCase(currentFolder_, parts.last());
}

std::optional<QString> findIgnoringCase(const QString& base, const QString& relative) {
    // A one-off resolver, so no listing is shared with other calls.
    return StoredPathResolver(QString(), base).findIgnoringCase(base, relative);
}

std::optional<QString> resolveStoredPath(const QString& stored, const QString& madeInFolder,
                                         const QString& currentFolder) {
    return StoredPathResolver(madeInFolder, currentFolder).resolve(stored);
}

QStringList readablePaths(const QStringList& stored, const QString& madeInFolder) {
    // One resolver serves the whole list, so each folder is listed once. An entry that is not
    // found keeps its stored path, so the result lines up with `stored` index by index.
    StoredPathResolver resolver(madeInFolder, programFolder());
    QStringList paths;
    paths.reserve(stored.size());
    for (const QString& path : stored) {
        const std::optional<QString> found = resolver.resolve(path);
        // Empty entries are kept but never counted as missing.
        if (!found && !path.isEmpty())
            noteMissing(path);
        paths.append(found.value_or(path));
    }
    return paths;
}

QStringList foundOrStoredPaths(const QStringList& stored, const QString& madeInFolder) {
    // Works as readablePaths does, but unfound entries are not counted as missing.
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
    // An empty folder, or a relative one that exists under the program folder, is returned
    // unchanged.
    if (stored.isEmpty() || QFileInfo(programFolder() + stored).isDir())
        return stored;
    const QString path = portablePath(stored);
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : programFolder() + path;
    const auto found = resolveStoredPath(absolute, madeInFolder, programFolder());
    // The result must be a folder inside the program folder and is given relative to it, ending
    // with a separator; otherwise the stored name is noted as missing and returned.
    const auto relative =
        found && QFileInfo(*found).isDir() ? relativeTo(programFolder(), *found) : std::nullopt;
    if (!relative) {
        noteMissing(stored);
        return stored;
    }
    return withTrailingSeparator(*relative);
}

std::optional<QString> takeMissingEntriesMessage() {
    // The message is given only once until resetMissingEntries, and there is none while nothing is
    // missing.
    if (missingCount() == 0 || missingMessageTaken())
        return std::nullopt;
    missingMessageTaken() = true;
    const QString where = QStringLiteral(" weder am gespeicherten Ort noch im Show-Ordner %1 "
                                         "gefunden.")
                              .arg(programFolder());
    // One missing entry gets the singular wording and more get the count; both end with the listed
    // names.
    if (missingCount() == 1)
        return QStringLiteral("Ein gespeicherter Eintrag der Show (Einzeltitel, Liste, Listentitel "
                              "oder Aufgabe) wurde") +
               where + missingNamesText();
    return QStringLiteral("%1 gespeicherte Einträge der Show (Einzeltitel, Listen, Listentitel "
                          "oder Aufgabe) wurden")
               .arg(missingCount()) +
           where + missingNamesText();
}

int missingEntryCount() {
    return missingCount();
}

void resetMissingEntries() {
    missingCount() = 0;
    missingNames().clear();
    missingMessageTaken() = false;
}

std::optional<QString> readOnlyShowFolderMessage(const QString& folder) {
    // The folder is passed in its cleaned form, encoded for the file system.
    if (folderAcceptsNewFiles(QFile::encodeName(QDir::cleanPath(folder))))
        return std::nullopt;
    // The message names the folder with the platform's native separators.
    return QStringLiteral(
               "Im Show-Ordner %1 kann nicht geschrieben werden. Einzeltitel und Listen können "
               "dort nicht gespielt werden, und Änderungen an der Show werden nicht gespeichert; "
               "die Aufgaben lassen sich abrufen. Bitte mit „Datei / Show-Ordner öffnen…“ einen "
               "anderen Show-Ordner wählen.")
        .arg(QDir::toNativeSeparators(folder));
}

QString fileInFolder(const QString& folder, const QString& name) {
    // `folder` is joined without a separator, so it must already end with one.
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    // Otherwise it takes the first file in name order whose name matches ignoring case, hidden
    // files included; if there is none, the exact path is returned even though it does not exist.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder + file;
    }
    return exact;
}

} // namespace trelvan
