/*
 * Tests writeFileAtomically and removeStaleTemporaries, each test working in its own new temporary
 * folder. Helpers write a file with a given mode, read it back, take a mode with lstat and list
 * every entry, hidden ones included, so that a leftover temporary shows up. The tests check
 * content and permissions of new and replaced files. They also check refusals that must leave the
 * folder as it was, writes through a symbolic link, and the clean-up after a writer killed in the
 * middle of a write.
 */
#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trelvan {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    void put(const QString& name, const QByteArray& bytes, mode_t mode = 0644) const {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        // The explicit chmod sets the mode independently of the umask that applied when the file
        // was created.
        ASSERT_EQ(::chmod(QFile::encodeName(file(name)).constData(), mode), 0);
    }

    QByteArray get(const QString& name) const {
        QFile in(file(name));
        // "<missing>" keeps a missing file from comparing equal to an expected empty file.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    mode_t modeOf(const QString& path) const {
        // lstat describes a link itself rather than its target, which lets the symbolic-link test
        // see S_ISLNK.
        struct stat status = {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        return status.st_mode;
    }

    // Nothing but the named files: no temporary left behind.
    QStringList entries() const {
        // Hidden is needed because the temporaries being looked for have names that start with a
        // dot.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(AtomicFileTest, CreatesNewFileWithProcessDefaultMode) {
    // A fixed umask makes the expected mode certain: 0666 masked with 022 gives 0644.
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(writeFileAtomically(file("new.txt"), "a\r\nb\r\n"));
    ::umask(mask);
    EXPECT_EQ(get("new.txt"), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(modeOf(file("new.txt")) & 07777, mode_t(0644));
    EXPECT_EQ(entries(), QStringList{"new.txt"});

    EXPECT_TRUE(writeFileAtomically(file("empty.txt"), QByteArray()));
    EXPECT_EQ(get("empty.txt"), QByteArray());
}

TEST_F(AtomicFileTest, ReplacesContentAndKeepsPermissions) {
    put("list.ls", "old content that is longer than the new one", 0640);
    EXPECT_TRUE(writeFileAtomically(file("list.ls"), "new"));
    EXPECT_EQ(get("list.ls"), QByteArray("new"));
    EXPECT_EQ(modeOf(file("list.ls")) & 07777, mode_t(0640));
    EXPECT_EQ(entries(), QStringList{"list.ls"});
}

// We run as root in CI; the permission bits must refuse the write all the same.
TEST_F(AtomicFileTest, RefusesReadOnlyFileOrFolderAndLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
        bool fileExists;
    };
    // In the 0466 case the owner has no write bit, so the write bits for group and others must not
    // be enough.
    const Case cases[] = {
        {"file without any write bit", 0444, 0755, true},
        {"file writable by group and others only", 0466, 0755, true},
        {"existing file in read-only folder", 0644, 0555, true},
        {"new file in read-only folder", 0644, 0555, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir local;
        const QString path = local.path() + "/x.INI";
        if (c.fileExists) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("[A]\r\nk=1\r\n");
            out.close();
            ::chmod(QFile::encodeName(path).constData(), c.fileMode);
        }
        ::chmod(QFile::encodeName(local.path()).constData(), c.folderMode);

        EXPECT_FALSE(writeFileAtomically(path, "replaced"));

        ::chmod(QFile::encodeName(local.path()).constData(), 0755);
        QFile in(path);
        if (c.fileExists) {
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            EXPECT_EQ(in.readAll(), QByteArray("[A]\r\nk=1\r\n"));
        } else {
            EXPECT_FALSE(in.exists());
        }
        // The entry count shows that no temporary was left beside the file.
        EXPECT_EQ(QDir(local.path())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  c.fileExists ? 1 : 0);
    }
}

TEST_F(AtomicFileTest, RefusesFolderTargetsAndMissingFolders) {
    QDir(dir.path()).mkdir("sub");
    EXPECT_FALSE(writeFileAtomically(file("sub"), "x"));
    EXPECT_FALSE(writeFileAtomically(file("missing/x.txt"), "x"));
    // An empty path is refused as well.
    EXPECT_FALSE(writeFileAtomically(QString(), "x"));
    EXPECT_EQ(entries(), QStringList{"sub"});
}

TEST_F(AtomicFileTest, WritesThroughSymbolicLinkAndKeepsTheLink) {
    put("real.txt", "old");
    ASSERT_TRUE(QFile::link(file("real.txt"), file("link.txt")));
    EXPECT_TRUE(writeFileAtomically(file("link.txt"), "new"));
    EXPECT_TRUE(S_ISLNK(modeOf(file("link.txt"))));
    EXPECT_EQ(get("real.txt"), QByteArray("new"));
}

// A write killed halfway leaves its temporary file; the next start removes
// such files of ours and nothing else, not even names that merely look alike.
TEST_F(AtomicFileTest, StaleTemporariesOfKilledWritesAreRemovedAndNothingElse) {
    put("list.ls", "old");
    bool leftOver = false;
    // Up to 40 tries, each killing the writer after 20 ms plus 3 ms per try (20 to 137 ms), so
    // that some kill lands in the middle of writing 4 MiB.
    for (int attempt = 0; attempt < 40 && !leftOver; ++attempt) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        // The child rewrites the file without end; only the SIGKILL below ends it.
        if (writer == 0) {
            const QByteArray bytes(4 * 1024 * 1024, 'x');
            for (;;)
                writeFileAtomically(file("list.ls"), bytes);
        }
        ::usleep(20000 + 3000 * attempt);
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // Any entry besides list.ls is a temporary left by the cut-off write.
        leftOver = entries().size() > 1;
    }
    ASSERT_TRUE(leftOver) << "no write was cut off";

    // Each name differs from the cleaned-up pattern in one way: a shorter or longer suffix, a
    // dash, no leading dot, another base name, a different separator or an extra ending; all must
    // survive.
    const QStringList foreign = {".list.ls.abc12",   ".list.ls.abc1234", ".list.ls.ab-123",
                                 "list.ls.abc123",   ".other.ls.abc123", ".list.lsXabc123",
                                 ".list.ls.abc123.x"};
    for (const QString& name : foreign)
        put(name, "not ours");
    // A folder and a symbolic link with matching names must survive too, so only regular files are
    // removed.
    QDir(dir.path()).mkdir(".list.ls.FOLDER");
    ASSERT_TRUE(QFile::link(file("list.ls"), file(".list.ls.LINKED")));

    removeStaleTemporaries(file("list.ls"));

    // The expected list leaves out the killed write's temporaries, so any of them that remain fail
    // the test.
    QStringList expected = foreign;
    expected << ".list.ls.FOLDER"
             << ".list.ls.LINKED"
             << "list.ls";
    expected.sort();
    QStringList actual = entries();
    actual.sort();
    EXPECT_EQ(actual, expected);
}

} // namespace
} // namespace trelvan
