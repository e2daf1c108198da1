// The service manager's mark of a crash: recent, it brings the show back
// without asking; it is used up by the start that reads it.
#include "app/CrashMark.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trelvan;

namespace {

TEST(CrashMark, OnlyAMarkOfTheLastMinuteCounts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("trelvan-control.crashed");
    const QDateTime now = QDateTime::currentDateTime();
    // Ages are subtracted from now to set the file's modification time, so -30 puts the mark in
    // the future, which does not count either.
    const struct {
        const char* name;
        std::optional<int> ageSeconds; // nothing: no mark
        bool recent;
    } cases[] = {
        {"no mark", std::nullopt, false}, {"just now", 0, true},   {"10 s ago", 10, true},
        {"59 s ago", 59, true},           {"61 s ago", 61, false}, {"an hour ago", 3600, false},
        {"in the future", -30, false},
    };
    // The no-mark case comes first, so no file from an earlier case is left when it runs.
    for (const auto& c : cases) {
        if (c.ageSeconds) {
            QFile mark(path);
            ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
            ASSERT_TRUE(
                mark.setFileTime(now.addSecs(-*c.ageSeconds), QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(takeRecentCrashMark(path, now), c.recent) << c.name;
        // Every case ends without the mark, whether it counted or not.
        EXPECT_FALSE(QFileInfo::exists(path)) << c.name << ": the mark is used up";
    }
    // An empty path gives false.
    EXPECT_FALSE(takeRecentCrashMark(QString(), now));
}

TEST(CrashMark, LiesInTheRuntimeFolder) {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // The path is the runtime folder plus the mark's file name. With XDG_RUNTIME_DIR unset it is
    // empty, and the saved value is put back afterwards.
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(crashMarkPath(), "/run/user/1000/trelvan-control.crashed");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(crashMarkPath(), "");
    if (!saved.isNull())
        qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
