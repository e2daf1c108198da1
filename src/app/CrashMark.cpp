#include "app/CrashMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace trelvan {
namespace {

constexpr qint64 kRecentSeconds = 60;

} // namespace

QString crashMarkPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath(QStringLiteral("trelvan-control.crashed"));
}

bool takeRecentCrashMark(const QString& path, const QDateTime& now) {
    if (path.isEmpty())
        return false;
    const QFileInfo mark(path);
    if (!mark.isFile())
        return false;
    const qint64 age = mark.lastModified().secsTo(now);
    QFile::remove(path);
    // A mark from the future (a clock set back) is no recent crash.
    return age >= 0 && age < kRecentSeconds;
}

} // namespace trelvan
