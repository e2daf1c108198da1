#include "testcaller/TestFolders.h"

#include "platform/files/Folders.h"

namespace trelvan {
namespace {

// The folder that holds the show's music is never a group or a test.
const QString kMusicFolder = QStringLiteral("Musik");

QStringList subfoldersWithoutMusic(const QString& folder) {
    QStringList names = listSubfolders(folder).value_or(QStringList());
    names.removeAll(kMusicFolder);
    return names;
}

} // namespace

QStringList listTestGroups(const QString& programFolder) {
    return subfoldersWithoutMusic(programFolder);
}

QStringList listTestsOfGroup(const QString& groupFolder) {
    return subfoldersWithoutMusic(groupFolder);
}

} // namespace trelvan
