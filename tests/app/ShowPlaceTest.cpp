// The show's place: its file, read back as written and never half, and the
// keeper that writes it only when the place has changed.
#include "app/ShowPlace.h"
#include "TempProgramFolder.h"
#include "app/ShowPlaceKeeper.h"
#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace trelvan;
using namespace trelvan::test;

namespace {

ShowPlace fullPlace() {
    ShowPlace place;
    place.testFolderPath = QStringLiteral("Dressur E/E5/");
    place.testName = QStringLiteral("E5");
    place.movementCounter = 5;
    place.list = PlayingList::Break;
    place.entryRow = 3;
    place.entryText = QStringLiteral("/show/Musik/Pause 3.mp3");
    place.songPositionMs = 40125;
    place.cue = 2;
    place.cuePositionMs = 1500;
    return place;
}

TEST(ShowPlaceText, ReadsBackWhatWasWritten) {
    ShowPlace odd = fullPlace();
    // Texts that would break a line-and-key format unless encoded.
    odd.testFolderPath = QStringLiteral("Prüfung A=1%/Zeile\nzwei/");
    odd.testName = QStringLiteral("E5 \"neu\"\r");
    odd.entryText = QStringLiteral("/show/Musik/Ä%20ß=1.mp3");
    ShowPlace extremes = fullPlace();
    extremes.movementCounter = INT_MIN; // the counter wraps; any value is a place
    extremes.list = PlayingList::Background;
    extremes.cue = -1;
    extremes.cuePositionMs = 0;
    for (const ShowPlace& place : {ShowPlace{}, fullPlace(), odd, extremes}) {
        const QByteArray text = showPlaceText(place);
        EXPECT_LT(text.size(), 1024) << text.constData();
        const std::optional<ShowPlace> back = showPlaceFromText(text);
        ASSERT_TRUE(back.has_value()) << text.constData();
        EXPECT_EQ(*back, place) << text.constData();
    }
}

// A file cut short at any byte, or one that is not ours, is no place: the
// start goes on as without one.
TEST(ShowPlaceText, RefusesEveryCutAndEveryForeignText) {
    const QByteArray whole = showPlaceText(fullPlace());
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(showPlaceFromText(whole.left(length)).has_value()) << length;

    const auto replaced = [&whole](const char* from, const char* to) {
        QByteArray text = whole;
        return text.replace(from, to);
    };
    const struct {
        const char* name;
        QByteArray text;
    } foreign[] = {
        {"settings file", "[Einstellungen]\r\naAufgabe=E5\r\n"},
        {"other first line", replaced("show place 1", "show place 2")},
        {"cue out of range", replaced("cue=2", "cue=4")},
        {"negative position", replaced("songPosition=40125", "songPosition=-1")},
        {"counter not a number", replaced("movementCounter=5", "movementCounter=5x")},
        {"unknown list", replaced("list=break", "list=both")},
        {"key twice", replaced("cue=2\n", "cue=2\ncue=2\n")},
        {"key missing", replaced("cue=2\n", "")},
        {"unknown key", replaced("cue=2\n", "cue=2\nvolume=3\n")},
        {"line without key", replaced("cue=2\n", "cue=2\n=3\n")},
        {"CR LF lines", replaced("\n", "\r\n")},
        {"binary", QByteArray(300, '\0')},
    };
    for (const auto& c : foreign)
        EXPECT_FALSE(showPlaceFromText(c.text).has_value()) << c.name;
}

TEST(ShowPlaceFile, LiesHiddenBesideTheLockAndIsReplacedWhole) {
    TempProgramFolder folder;
    const QString path = showPlaceFilePath(folder.path());
    EXPECT_EQ(path, folder.file(".trelvan-control.place"));
    EXPECT_FALSE(readShowPlace(path).has_value());

    folder.write("old", "x");
    ASSERT_TRUE(writeShowPlace(path, ShowPlace{}));
    ASSERT_TRUE(writeShowPlace(path, fullPlace()));
    EXPECT_EQ(readShowPlace(path), fullPlace());
    // Nothing of the writes is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".trelvan-control.place", "old"}));
}

TEST(ShowPlaceFile, AnUnreadableOrHugeFileIsNoPlace) {
    TempProgramFolder folder;
    const QString path = showPlaceFilePath(folder.path());
    folder.write(".trelvan-control.place", showPlaceText(fullPlace()) + QByteArray(70000, ' '));
    EXPECT_FALSE(readShowPlace(path).has_value());
    QFile::remove(path);
    folder.makeFolder(".trelvan-control.place");
    EXPECT_FALSE(readShowPlace(path).has_value());
}

// Killed at any moment while it writes, the program leaves the place it
// wrote last or the one it was writing, whole, and nothing beside it that the
// next start does not clear away.
TEST(ShowPlaceFile, AKillAtAnyMomentLeavesTheLastPlaceWhole) {
    TempProgramFolder folder;
    const QString path = showPlaceFilePath(folder.path());
    int cutOff = 0; // rounds whose kill cut a write off
    for (int round = 0; round < 50 || (cutOff == 0 && round < 500); ++round) {
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child tells each counter once its write has returned.
            ::close(written[0]);
            ShowPlace place = fullPlace();
            for (int counter = round * 100000;; ++counter) {
                place.movementCounter = counter;
                if (writeShowPlace(path, place) &&
                    ::write(written[1], &counter, sizeof counter) != sizeof counter)
                    ::_exit(1);
            }
        }
        ::close(written[1]);
        ::usleep(useconds_t(1000 + (round * 7919) % 20000));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        int last = -1;
        for (int counter = 0; ::read(written[0], &counter, sizeof counter) == sizeof counter;)
            last = counter;
        ::close(written[0]);
        if (last < 0)
            continue; // killed before its first write had returned

        const std::optional<ShowPlace> kept = readShowPlace(path);
        ASSERT_TRUE(kept.has_value()) << "round " << round;
        EXPECT_GE(kept->movementCounter, last) << "round " << round;
        EXPECT_LE(kept->movementCounter, last + 1) << "round " << round;
        cutOff += QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size() > 1;
        removeStaleTemporaries(path);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{".trelvan-control.place"})
            << "round " << round;
    }
    EXPECT_GT(cutOff, 0) << "no kill came in the middle of a write";
}

// The keeper, on a place the test moves by hand.
class Keeper : public ::testing::Test {
protected:
    TempProgramFolder folder;
    QString path = showPlaceFilePath(folder.path());
    ShowPlace now;
    std::unique_ptr<ShowPlaceKeeper> keeper;

    void make(ShowPlaceKeeper::Timing timing) {
        const auto place = [this] { return now; };
        keeper = std::make_unique<ShowPlaceKeeper>(path, place, timing);
    }

    // Lets the keeper's timer run until it has looked `count` more times.
    bool letItLook(int count) {
        const int until = keeper->looks() + count;
        return QTest::qWaitFor([&] { return keeper->looks() >= until; }, 5000);
    }
};

// An idle show is never written, however often the keeper looks; a command
// is written at its next look.
TEST_F(Keeper, WritesOnlyWhenThePlaceChanged) {
    make({5, 1000});
    now = fullPlace();
    keeper->start(now);
    ASSERT_TRUE(letItLook(10));
    EXPECT_EQ(keeper->writes(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));

    now.movementCounter = 6;
    ASSERT_TRUE(letItLook(2));
    keeper->flush();
    EXPECT_EQ(keeper->writes(), 1);
    EXPECT_EQ(readShowPlace(path), now);
    ASSERT_TRUE(letItLook(10));
    EXPECT_EQ(keeper->writes(), 1);
}

// A running position alone is written at most once in the interval; any
// command with it is written at once, the moved position included.
TEST_F(Keeper, APositionAloneWaitsForTheInterval) {
    make({60000, 60000}); // looked at by hand only
    now = fullPlace();
    keeper->start(now);
    now.songPositionMs += 250;
    keeper->look();
    keeper->flush();
    EXPECT_EQ(keeper->writes(), 0);
    now.cue = -1; // the cue ended
    keeper->look();
    keeper->flush();
    EXPECT_EQ(keeper->writes(), 1);
    EXPECT_EQ(readShowPlace(path), now);

    make({60000, 0}); // no interval: every moved position is written
    keeper->start(now);
    now.songPositionMs += 250;
    keeper->look();
    keeper->flush();
    EXPECT_EQ(keeper->writes(), 1);
    EXPECT_EQ(readShowPlace(path), now);
}

TEST_F(Keeper, ANormalQuitLeavesNoFile) {
    make({60000, 0});
    keeper->start(ShowPlace{});
    now = fullPlace();
    keeper->look();
    keeper->flush();
    ASSERT_TRUE(QFileInfo::exists(path));
    now.movementCounter = 9; // handed over, and then the quit
    keeper->look();
    keeper->finish();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// A folder that takes no files loses the place, not the show: no error, and
// the place is written as soon as it can be.
TEST_F(Keeper, AFolderThatTakesNoFilesIsTriedAgain) {
    make({60000, 0});
    keeper->start(ShowPlace{});
    now = fullPlace();
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    keeper->look();
    keeper->flush();
    EXPECT_EQ(keeper->writes(), 0);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    keeper->look();
    keeper->flush();
    EXPECT_EQ(keeper->writes(), 1);
    EXPECT_EQ(readShowPlace(path), now);
}

} // namespace
