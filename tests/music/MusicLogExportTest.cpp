// "Datei / Musikfolge exportieren…": the show days that have a log are
// offered, the latest first, and the chosen day's log is copied where the
// operator says.
#include "music/MusicLogExport.h"

#include "support/FakeDialogs.h"
#include "support/TempProgramFolder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

class MusicLogExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(QStringLiteral("Musikfolge-2026-12-12.csv"), "Samstag");
        folder.write(QStringLiteral("Musikfolge-2026-12-13.csv"), "Sonntag");
        folder.write(QStringLiteral("Musikfolge-Notizen.csv"), "keine Musikfolge");
    }

    TempProgramFolder folder;
    FakeDialogs dialogs;
    QTemporaryDir stick;
};

TEST_F(MusicLogExportTest, TheChosenDaysLogIsCopiedToTheChosenFile) {
    const QString target = stick.filePath(QStringLiteral("GEMA Samstag.csv"));
    dialogs.answerChooseItem(QStringLiteral("12.12.2026"));
    dialogs.answerSaveFile(target);
    exportMusicLog(nullptr);

    ASSERT_EQ(dialogs.itemChoices.size(), 1u);
    EXPECT_EQ(dialogs.itemChoices[0], (QStringList{"13.12.2026", "12.12.2026"}));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Musikfolge exportieren");
    EXPECT_EQ(QFileInfo(dialogs.fileRequests[0].initialFolder).fileName(),
              "Musikfolge-2026-12-12.csv");
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "Samstag");
    EXPECT_TRUE(dialogs.messages.empty());
}

// Cancelling either question copies nothing; choosing the log itself as the
// target leaves it as it is (a copy onto itself would first remove it).
TEST_F(MusicLogExportTest, CancelOrTheLogItselfChangesNothing) {
    dialogs.answerChooseItem(std::nullopt);
    exportMusicLog(nullptr);
    EXPECT_TRUE(dialogs.fileRequests.empty()) << "no target asked for after a cancel";

    dialogs.answerChooseItem(QStringLiteral("13.12.2026"));
    dialogs.answerSaveFile(std::nullopt);
    exportMusicLog(nullptr);

    dialogs.answerChooseItem(QStringLiteral("13.12.2026"));
    dialogs.answerSaveFile(folder.file(QStringLiteral("Musikfolge-2026-12-13.csv")));
    exportMusicLog(nullptr);

    EXPECT_EQ(folder.read(QStringLiteral("Musikfolge-2026-12-13.csv")), "Sonntag");
    EXPECT_EQ(QDir(stick.path()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(MusicLogExportEmptyTest, AShowWithoutALogSaysSo) {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    exportMusicLog(nullptr);
    EXPECT_TRUE(dialogs.itemChoices.empty());
    EXPECT_TRUE(dialogs.fileRequests.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "In diesem Show-Ordner wurde noch keine Musikfolge protokolliert.");
}

} // namespace
} // namespace trelvan::test
