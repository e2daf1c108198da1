// One copy owns a show folder: a second claim is refused while the owner
// lives, also through another spelling of the folder; the lock ends with the
// process that holds it, however it ends; a second start reaches the owner.
#include "app/ShowFolderOwner.h"
#include "SoundFiles.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace trelvan;
using namespace trelvan::test;
using Claim = ShowFolderOwner::Claim;

namespace {

class ShowFolderOwnerTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
};

TEST_F(ShowFolderOwnerTest, OneOwnerAtATimeForEverySpellingOfTheFolder) {
    folder.makeFolder("sub");
    folder.makeLink("link", folder.path());
    auto first = std::make_unique<ShowFolderOwner>(folder.path());
    ASSERT_EQ(first->claim(), Claim::Owned);
    EXPECT_EQ(first->claim(), Claim::Owned) << "claiming again keeps it";

    for (const QString& spelling :
         {folder.path(), folder.file("sub/.."), folder.file("link"), folder.file("link/")}) {
        ShowFolderOwner second(spelling);
        EXPECT_EQ(second.claim(), Claim::OwnedElsewhere) << spelling.toStdString();
        EXPECT_EQ(second.socketName(), first->socketName()) << spelling.toStdString();
    }
    EXPECT_NE(ShowFolderOwner(folder.file("sub")).socketName(), first->socketName());

    first->release();
    EXPECT_EQ(ShowFolderOwner(folder.path()).claim(), Claim::Owned) << "released";
    ShowFolderOwner third(folder.path());
    ASSERT_EQ(third.claim(), Claim::Owned);
    first.reset();
    EXPECT_EQ(ShowFolderOwner(folder.path()).claim(), Claim::OwnedElsewhere)
        << "an owner that had given up must not release the next one's lock";
}

// Another process holds the lock (as a copy of the program would); once it is
// killed, as a crash ends a copy, the folder is free at once.
TEST_F(ShowFolderOwnerTest, AKilledOwnerKeepsNothingLocked) {
    const QString lockFile = ShowFolderOwner(folder.path()).lockFilePath();
    // One process, which holds the lock itself (flock(1) would hand it on to a
    // child). It says so once the flock(1) that took the lock for it has ended,
    // so that no other process shares the lock when the holder is killed.
    QProcess holder;
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec 9>>\"$0\" && flock -n 9 && echo locked && exec sleep 60"),
                  lockFile});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray said;
    ASSERT_TRUE(waitUntil([&] {
        holder.waitForReadyRead(50);
        said += holder.readAllStandardOutput();
        return said.contains("locked");
    }));
    EXPECT_TRUE(
        waitUntil([&] { return ShowFolderOwner(folder.path()).claim() == Claim::OwnedElsewhere; }));
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(ShowFolderOwner(folder.path()).claim(), Claim::Owned);
}

TEST_F(ShowFolderOwnerTest, AFolderThatTakesNoLockFileIsNotLockable) {
    EXPECT_EQ(ShowFolderOwner(folder.file("missing/")).claim(), Claim::NotLockable);
}

// A second start asks the owner to show itself, from its own process; here
// from another thread while the owner's thread runs its events.
TEST_F(ShowFolderOwnerTest, ASecondStartBringsTheOwnerToTheFront) {
    ShowFolderOwner owner(folder.path());
    ASSERT_EQ(owner.claim(), Claim::Owned);
    int shown = 0;
    owner.listen([&] { ++shown; });

    for (int start = 1; start <= 2; ++start) {
        std::atomic<int> answered{-1};
        std::thread second([&] {
            ShowFolderOwner other(folder.path());
            answered = other.claim() == Claim::OwnedElsewhere && other.askOwnerToShowItself();
        });
        EXPECT_TRUE(waitUntil([&] { return answered >= 0; }));
        second.join();
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(shown, start);
    }
}

// A socket left by a copy that died does not keep the next owner from
// listening; an owner that does not listen leaves the second start to say so.
TEST_F(ShowFolderOwnerTest, AStaleSocketIsReplacedAndAMuteOwnerIsNotWaitedForLong) {
    ShowFolderOwner owner(folder.path());
    ASSERT_EQ(owner.claim(), Claim::Owned);
    ShowFolderOwner asking(folder.path());
    EXPECT_FALSE(asking.askOwnerToShowItself(500)) << "nobody listens yet";

    // What a dead copy's socket looks like: a file of the socket's name.
    QLocalServer stale;
    ASSERT_TRUE(stale.listen(owner.socketName()));
    const QString staleFile = stale.fullServerName();
    stale.close();
    QFile(staleFile).open(QIODevice::WriteOnly);
    int shown = 0;
    owner.listen([&] { ++shown; });
    std::atomic<int> answered{-1};
    std::thread second([&] { answered = asking.askOwnerToShowItself(); });
    EXPECT_TRUE(waitUntil([&] { return answered >= 0; }));
    second.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(shown, 1);
}

TEST(ShowFolderOwnerMessage, NamesTheFolderAndThatNothingIsStored) {
    const QString message = ShowFolderOwner::ownedElsewhereMessage(QStringLiteral("/srv/show/"));
    EXPECT_TRUE(message.contains("Show-Ordner /srv/show/")) << message.toStdString();
    EXPECT_TRUE(message.contains("ohne etwas zu speichern"));
}

} // namespace
