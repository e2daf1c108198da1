/*
 * Holds the program folder and the executable name in function-local statics, and derives paths
 * from them. settingsFilePath joins the program folder with the executable name, its extension
 * swapped for ".INI". The path helpers split only at "/", so they expect paths in Qt's separator
 * form.
 */
#include "platform/show/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace trelvan {
namespace {

QString& folderStore() {
    static QString folder;
    return folder;
}

QString& executableNameStore() {
    static QString name;
    return name;
}

} // namespace

QString withTrailingSeparator(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString programFolder() {
    return folderStore();
}

void setProgramFolder(const QString& folder) {
    // An empty folder stays empty instead of becoming "/", which would name the root.
    folderStore() = folder.isEmpty() ? QString() : withTrailingSeparator(folder);
}

QString programFolderFromArguments(const QStringList& arguments, const QString& executablePath) {
    // A separate "--folder DIR" pair wins over "--folder=DIR". A "--folder" given as the last
    // argument is ignored. A relative DIR is made absolute against the current working directory.
    const qsizetype at = arguments.indexOf(QStringLiteral("--folder"));
    if (at >= 0 && at + 1 < arguments.size())
        return withTrailingSeparator(QFileInfo(arguments.at(at + 1)).absoluteFilePath());
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("--folder=")))
            return withTrailingSeparator(
                QFileInfo(argument.mid(int(sizeof("--folder=")) - 1)).absoluteFilePath());
    }
    return withTrailingSeparator(QFileInfo(executablePath).absolutePath());
}

QString executableFileName() {
    // Until a name is set, the running binary's own file name is used.
    if (executableNameStore().isEmpty())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return executableNameStore();
}

void setExecutableFileName(const QString& name) {
    executableNameStore() = name;
}

QString changeExtension(const QString& fileName, const QString& extension) {
    // The last dot is used, so "a.b.exe" becomes "a.b.INI". A dot in a folder part would count
    // too, so only a bare file name should be passed.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return fileName + extension;
    return fileName.left(dot) + extension;
}

QString settingsFilePath() {
    return programFolder() + changeExtension(executableFileName(), QStringLiteral(".INI"));
}

QString folderPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // With no "/", slash is -1. folderPart then returns "" and fileNamePart returns the whole
    // path.
    return path.left(slash + 1);
}

QString fileNamePart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.mid(slash + 1);
}

} // namespace trelvan
