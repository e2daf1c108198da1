#include "platform/show/DemoShow.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/FileRead.h"
#include "platform/show/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace trelvan {

namespace {

bool copyFolder(const QString& source, const QString& target) {
    if (!QDir().mkpath(target))
        return false;
    QDirIterator entries(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    const QDir sourceDir(source);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString copy = withTrailingSeparator(target) + sourceDir.relativeFilePath(path);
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
    const QByteArray key = "aExePath=";
    const qsizetype at = settings.indexOf("\n" + key);
    if (at < 0 && !settings.startsWith(key))
        return {};
    const qsizetype start = (at < 0 ? 0 : at + 1) + key.size();
    const qsizetype end = settings.indexOf('\n', start);
    return settings.mid(start, end < 0 ? -1 : end - start).trimmed();
}

// The settings and the lists of a fresh copy in `copyFolder` name the files
// of the show folder it becomes, `finalFolder`.
bool pointStoredPathsTo(const QString& copyFolder, const QString& finalFolder) {
    const QDir folder(copyFolder);
    const QStringList settingsFiles = folder.entryList({QStringLiteral("*.INI")}, QDir::Files);
    if (settingsFiles.isEmpty())
        return true; // a demo without settings names no paths
    const FileContent settings =
        readRegularFile(folder.filePath(settingsFiles.first()), 1024 * 1024);
    const QByteArray oldFolder = storedProgramFolder(settings.bytes);
    if (oldFolder.isEmpty())
        return true;
    const QByteArray newFolder = withTrailingSeparator(QDir::cleanPath(finalFolder)).toUtf8();
    const QStringList files = folder.entryList(
        {QStringLiteral("*.INI"), QStringLiteral("*.ls"), QStringLiteral("*.lst")}, QDir::Files);
    for (const QString& name : files) {
        FileContent content = readRegularFile(folder.filePath(name), 64 * 1024 * 1024);
        if (content.problem != ReadProblem::None ||
            !writeFileAtomically(folder.filePath(name),
                                 content.bytes.replace(oldFolder, newFolder)))
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> prepareShowFolder(const QString& folder, const QStringList& demoCandidates) {
    const QFileInfo info(folder);
    if (info.isDir())
        return std::nullopt;
    const QString cannotMake =
        QStringLiteral("Der Show-Ordner %1 kann nicht angelegt werden.").arg(folder);
    if (info.exists())
        return cannotMake;
    const auto demo = std::find_if(demoCandidates.begin(), demoCandidates.end(),
                                   [](const QString& path) { return QFileInfo(path).isDir(); });
    if (demo == demoCandidates.end())
        return QDir().mkpath(folder) ? std::nullopt : std::optional<QString>(cannotMake);
    // Copied beside the show folder and renamed into place, so a copy cut off
    // half-way is never taken for a show folder at the next start.
    const QString copy = QDir::cleanPath(folder) + QStringLiteral(".neu");
    QDir(copy).removeRecursively();
    if (!copyFolder(*demo, copy) || !pointStoredPathsTo(copy, folder) ||
        !QDir().rename(copy, QDir::cleanPath(folder))) {
        QDir(copy).removeRecursively();
        return QStringLiteral("Die Demo-Show kann nicht in den Show-Ordner %1 kopiert werden.")
            .arg(folder);
    }
    return std::nullopt;
}

} // namespace trelvan
