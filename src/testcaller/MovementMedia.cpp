#include "testcaller/MovementMedia.h"

#include "platform/show/AnyCaseLookup.h"

#include <QFileInfo>

namespace trelvan {

QString MovementMediaPath(const TestSelection& test, int n, const QString& extension) {
    // Test folders are often made where names ignore letter case ("1.WAV").
    return fileInFolder(test.folderPath(), QString::number(n) + extension);
}

bool MovementExists(const TestSelection& test, int n) {
    const QFileInfo picture(MovementMediaPath(test, n, QStringLiteral(".bmp")));
    return picture.exists() && !picture.isDir();
}

} // namespace trelvan
