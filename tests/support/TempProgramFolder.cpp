/*
 * Gives each test a temporary folder installed as the program folder. The constructor installs the
 * QTemporaryDir path and the executable name. The destructor clears the setting in its body, which
 * runs before `dir_` is destroyed and its folder removed. Every helper resolves its relative name
 * through file().
 */
#include "TempProgramFolder.h"

#include "platform/show/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace trelvan::test {

TempProgramFolder::TempProgramFolder() {
    setProgramFolder(dir_.path());
    setExecutableFileName(QStringLiteral("trelvan-control"));
}

TempProgramFolder::~TempProgramFolder() {
    setProgramFolder(QString());
}

QString TempProgramFolder::path() const {
    // The trailing separator lets file() just append a relative name.
    return withTrailingSeparator(dir_.path());
}

QString TempProgramFolder::settingsFile() const {
    return file(QStringLiteral("trelvan-control.INI"));
}

void TempProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString full = file(relative);
    // Creates the parent folders first, so nested names such as "Dressur E/notiz.txt" can be
    // written.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile out(full);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(bytes);
}

QByteArray TempProgramFolder::read(const QString& relative) const {
    QFile in(file(relative));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

void TempProgramFolder::makeFolder(const QString& relative) const {
    QDir().mkpath(file(relative));
}

// Permission bits 0644, as masked by the process umask.
void TempProgramFolder::makeFifo(const QString& relative) const {
    ::mkfifo(QFile::encodeName(file(relative)).constData(), 0644);
}

void TempProgramFolder::makeLink(const QString& relative, const QString& target) const {
    // QFile::link takes the target first and the new link's name second.
    QFile::link(target, file(relative));
}

} // namespace trelvan::test
