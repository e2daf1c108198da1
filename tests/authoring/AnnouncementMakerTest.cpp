// Announcements spoken from the test document into the test's folder.

#include "authoring/AnnouncementMaker.h"
#include "TempProgramFolder.h"
#include "authoring/AnnouncementText.h"
#include "authoring/WaveFile.h"

#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// The test's folder, ending in a slash so that file names can be appended directly, as in kTest +
// "E5.rtf".
const QString kTest = QStringLiteral("G/E5/");
const TestSelection kSelection{kTest, QStringLiteral("E5")};

class AnnouncementMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A title line and movements 1 and 2 give three announcements: 0.wav speaks the title,
        // 1.wav and 2.wav the movements.
        folder.write(kTest + "E5.rtf", "Aufgabe E5\n"
                                       "1\tA\tEinreiten im Arb. Trab\n"
                                       "2\tK-X-M\tDurch die ganze Bahn wechseln\n");
        // 1.wav already exists and is no wave at all; runs that do not overwrite must leave these
        // bytes as they are.
        folder.write(kTest + "1.wav", kAuthorsOwn);
    }

    const QByteArray kAuthorsOwn = "the author's own recording";
    TempProgramFolder folder;
};

// With default options only the two missing files are written, each as uncompressed 16-bit mono at
// 22050 Hz or more and longer than half a second.
TEST_F(AnnouncementMakerTest, WritesTheMissingOnesAsMonoPcmAndKeepsTheAuthors) {
    const AnnouncementRun run = makeAnnouncements(kSelection, {});
    ASSERT_EQ(run.failed, 0) << run.report().toStdString();
    EXPECT_EQ(run.written, 2);
    EXPECT_TRUE(run.report().contains(QStringLiteral("„0.wav“ geschrieben: Aufgabe E 5")));
    EXPECT_TRUE(run.report().contains(
        QStringLiteral("„2.wav“ geschrieben: K – X – M, Durch die ganze Bahn wechseln")));
    EXPECT_EQ(folder.read(kTest + "1.wav"), kAuthorsOwn);
    for (const char* name : {"0.wav", "2.wav"}) {
        const auto header = readWaveHeader(folder.file(kTest + name));
        ASSERT_TRUE(header) << name;
        EXPECT_EQ(header->formatTag, 1);
        EXPECT_EQ(header->channels, 1);
        EXPECT_GE(header->sampleRate, 22050);
        EXPECT_EQ(header->bitsPerSample, 16);
        EXPECT_GT(header->lengthMs(), 500) << name; // words, not only the silence around them
    }
}

// Asked to overwrite, all three files are written; the author's table turns "Einreiten im Arb.
// Trab" into "Einreiten bei im Arbeitstrab", since "Arbeits-" joins the next word.
TEST_F(AnnouncementMakerTest, OverwritesOnlyWhenAskedAndReadsTheAuthorsAbbreviations) {
    folder.write("Abkuerzungen.txt", "Arb. = Arbeits-\nEinreiten = Einreiten bei\n");
    const AnnouncementRun run = makeAnnouncements(kSelection, {true, QString()});
    ASSERT_EQ(run.failed, 0) << run.report().toStdString();
    EXPECT_EQ(run.written, 3);
    EXPECT_NE(folder.read(kTest + "1.wav"), kAuthorsOwn);
    EXPECT_TRUE(run.report().contains(
        QStringLiteral("„1.wav“ geschrieben: A, Einreiten bei im Arbeitstrab")))
        << run.report().toStdString();
}

// An unknown voice counts as one failure, the report holds only that line, and 0.wav stays
// missing.
TEST_F(AnnouncementMakerTest, AVoiceThatIsNotInstalledIsNamed) {
    const AnnouncementRun run = makeAnnouncements(kSelection, {false, "mb-xx9"});
    EXPECT_EQ(run.failed, 1);
    EXPECT_EQ(run.report(), QStringLiteral("Die Stimme „mb-xx9“ ist nicht installiert.\n"));
    EXPECT_FALSE(QFile::exists(folder.file(kTest + "0.wav")));
}

} // namespace
} // namespace trelvan::test
