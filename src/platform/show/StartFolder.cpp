/*
 * Chooses the program folder for this start and prepares it when needed. chooseStartFolder ranks
 * the sources in order: a folder argument, the last chosen show folder read from a file in the
 * configuration location, a writable executable folder outside an installed layout, and finally
 * the show folder in the home. startFolder collects these places and prepares the folder only when
 * the home show folder wins. If that fails, it falls back to the executable's folder and keeps the
 * message. rememberChosenShowFolder writes the file that chosenShowFolder reads.
 */
#include "platform/show/StartFolder.h"

#include "platform/errors/Exceptions.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileRead.h"
#include "platform/show/DemoShow.h"
#include "platform/show/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace trelvan {

namespace {

bool hasFolderArgument(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--folder"));
    // Matches the test in programFolderFromArguments, so an argument is reported only when that
    // function will use it. A trailing "--folder" without a value falls through to the other
    // choices.
    if (at >= 0 && at + 1 < arguments.size())
        return true;
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return argument.startsWith(QStringLiteral("--folder="));
    });
}

// An installed program has its shared files beside its bin folder; its own
// folder belongs to the system, never to one show.
bool isInstalledProgram(const QString& executableFolder) {
    // The ".." is not cleaned here. QFileInfo resolves it through the file system.
    return QFileInfo(withTrailingSeparator(executableFolder) +
                     QStringLiteral("../share/trelvan-control"))
        .isDir();
}

bool isPortableInstallation(const QString& executableFolder) {
    // Both tests are needed. An installed layout goes to the home show folder even when its bin
    // folder is writable.
    return QFileInfo(executableFolder).isWritable() && !isInstalledProgram(executableFolder);
}

QString homeShowFolder(const QString& homeFolder) {
    return withTrailingSeparator(withTrailingSeparator(homeFolder) + kHomeShowFolderName);
}

} // namespace

QString chooseStartFolder(const QStringList& arguments, const StartPlaces& places) {
    if (hasFolderArgument(arguments))
        return programFolderFromArguments(arguments, places.executableFolder);
    // A chosen folder that no longer exists as a folder is skipped, not recreated.
    if (!places.chosenFolder.isEmpty() && QFileInfo(places.chosenFolder).isDir())
        return withTrailingSeparator(QFileInfo(places.chosenFolder).absoluteFilePath());
    if (isPortableInstallation(places.executableFolder))
        return withTrailingSeparator(places.executableFolder);
    return homeShowFolder(places.homeFolder);
}

QStringList demoShowCandidates(const QString& executableFolder) {
    const QString folder = withTrailingSeparator(executableFolder);
    return {QDir::cleanPath(folder + QStringLiteral("../share/trelvan-control/demo-show")),
            folder + QStringLiteral("demo-show")};
}

StartFolder startFolder(const QStringList& arguments, const QString& executablePath) {
    const StartPlaces places{QFileInfo(executablePath).absolutePath(), QDir::homePath(),
                             chosenShowFolder()};
    StartFolder start{chooseStartFolder(arguments, places), std::nullopt};
    // The two strings are compared as text. A folder argument or chosen folder that spells the
    // home show folder the same way is therefore prepared too.
    if (start.folder == homeShowFolder(places.homeFolder)) {
        // prepareShowFolder returns nothing for a folder that already exists. The demo copy
        // therefore happens only when the home show folder is first made.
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
    // Any read problem, including a file that does not exist yet, means no folder was chosen.
    // Trimming drops the newline that rememberChosenShowFolder appends.
    if (content.problem != ReadProblem::None)
        return {};
    return QString::fromUtf8(content.bytes).trimmed();
}

void rememberChosenShowFolder(const QString& folder) {
    const QString file = chosenShowFolderFile();
    // The configuration folder is made first, since it may not exist before the first choice is
    // stored.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()) ||
        !writeFileAtomically(file, folder.toUtf8() + '\n'))
        throw EFCreateError(file);
}

std::optional<QString> readOnlyShowFolderMessage(const QString& folder) {
    // The folder is cleaned and converted to the local file-name encoding before the test. The
    // message shows it with native separators.
    if (folderAcceptsNewFiles(QFile::encodeName(QDir::cleanPath(folder))))
        return std::nullopt;
    return QStringLiteral(
               "Im Show-Ordner %1 kann nicht geschrieben werden. Einzeltitel und Listen können "
               "dort nicht gespielt werden, und Änderungen an der Show werden nicht gespeichert; "
               "die Aufgaben lassen sich abrufen. Bitte mit „Datei / Show-Ordner öffnen…“ einen "
               "anderen Show-Ordner wählen.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace trelvan
