// The text an announcement speaks, taken from the documents the program reads.

#include "authoring/AnnouncementText.h"
#include "testcaller/TestDocument.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// The RTF reader's fixtures: documents as word processors save them.
QString fixtureText(const char* name) {
    const QString path =
        QFileInfo(QString::fromUtf8(__FILE__))
            .dir()
            .filePath(QStringLiteral("../platform/rtf/fixtures/") + QString::fromUtf8(name));
    const TestDocumentText document = readTestDocumentText(path);
    EXPECT_EQ(document.problem, ReadProblem::None) << path.toStdString();
    return document.text;
}

struct ExtractionCase {
    const char* fixture;
    int movement;
    const char* spoken;
};

// Movements over several lines, letter sequences, a column of marks, the last
// movement before the notes, a number inside the text.
const ExtractionCase kCases[] = {
    {"libreoffice-saved.rtf", 1,
     "A, Einreiten im Arbeitstrab, X, Halten, Grüßen, Im Arbeitstrab anreiten"},
    {"libreoffice-saved.rtf", 6,
     "zwischen M und C, Übergang zum Mittelschritt, H – X – F, Im Mittelschritt durch die "
     "ganze Bahn wechseln"},
    {"libreoffice-saved.rtf", 4,
     "Auf dem Zirkel die Zügel aus der Hand kauen lassen, Vor A die Zügel wieder aufnehmen"},
    {"libreoffice.rtf", 4, "A, Mittelschritt, „am langen Zügel“)"},
    {"word.rtf", 1, "A, Einreiten im Arbeitstrab, X, Halten – Grüßen"},
    {"word.rtf", 5, "A, Volte 10 Meter"},
    // The heading under the last movement is in its block, as in the
    // highlight; the blank line after it ends the block.
    {"word.rtf", 6, "G, Halten – Grüßen, Gesamtnoten:"},
    {"wordpad.rtf", 3, "M – X – K, Durch die ganze Bahn wechseln, dabei Tritte verlängern"},
    {"wordpad.rtf", 10,
     "E, Zirkel geritten, die Zügel aus der Hand kauen lassen, Vor E Zügel wieder aufnehmen"},
};

class ExtractionTest : public ::testing::TestWithParam<ExtractionCase> {};

TEST_P(ExtractionTest, SpeaksTheMovementsBlock) {
    const ExtractionCase& c = GetParam();
    const QString text = fixtureText(c.fixture);
    EXPECT_EQ(
        spokenText(movementText(text, c.movement), AbbreviationTable::standard()).toStdString(),
        c.spoken);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExtractionTest, ::testing::ValuesIn(kCases));

TEST(AnnouncementText, NoTextForAMovementTheDocumentDoesNotHave) {
    EXPECT_TRUE(movementText(fixtureText("libreoffice.rtf"), 6).isEmpty());
}

TEST(AnnouncementText, AbbreviationsAndLetterSequences) {
    const AbbreviationTable standard = AbbreviationTable::standard();
    struct Case {
        const char* written;
        const char* spoken;
    } cases[] = {
        {"K-X-M Arb. Trab li.", "K – X – M Arbeitstrab links"},
        {"M–X–K Mittelt., re. Hd.", "M – X – K Mitteltrab, rechts Hand"},
        {"Kl. A (z.B. ggf. Gal.)", "Klasse A, zum Beispiel gegebenenfalls Galopp)"},
        {"Reiter & Pferd", "Reiter und Pferd"},
        // Not an abbreviation of the table, and not a letter sequence.
        {"Li. Ab-Wenden", "Li. Ab-Wenden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spokenText(QString::fromUtf8(c.written), standard).toStdString(), c.spoken);
}

TEST(AnnouncementText, TheAuthorsFileExtendsAndOverridesTheTable) {
    AbbreviationTable table = AbbreviationTable::standard();
    const QStringList unread = table.addLines(QStringLiteral("# eigene Abkürzungen\r\n"
                                                             "\n"
                                                             "Vers. = Versammelter\r\n"
                                                             "li. = linke\n"
                                                             "kein Eintrag\n"));
    EXPECT_EQ(unread, QStringList{QStringLiteral("kein Eintrag")});
    EXPECT_EQ(spokenText(QStringLiteral("Vers. Trab li. Hd."), table).toStdString(),
              "Versammelter Trab linke Hand");
}

TEST(AnnouncementText, TheOpeningSpeaksTheTestsName) {
    EXPECT_EQ(spokenTestName(QStringLiteral("E5")), QStringLiteral("Aufgabe E 5"));
    EXPECT_EQ(spokenTestName(QStringLiteral("LP 12a")), QStringLiteral("Aufgabe LP 12 a"));
}

} // namespace
} // namespace trelvan::test
