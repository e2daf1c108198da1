// The checker on small test folders, each with one fault an author makes.

#include "authoring/TestFolderCheck.h"
#include "TempProgramFolder.h"
#include "authoring/CheckReport.h"
#include "authoring/WaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace trelvan::test {
namespace {

// Relative path of test T inside group G; the trailing slash lets file names be appended directly,
// and the same string is the selection that checkTest receives.
const QString kTest = QStringLiteral("G/T/");

// Three movements, each number with its TAB at the start of its line.
const QByteArray kDocument = "Aufgabe T\n"
                             "1\tA\tEinreiten im Arbeitstrab\n"
                             "2\tC\tLinke Hand\n"
                             "3\tX\tHalten, Grüßen\n";

// Encodes a BMP in memory with a one-pixel border of `frame` around an interior of `fill`.
// adjusted(1, 1, -1, -1) shrinks the rectangle by one pixel on every side, so 350 x 650 leaves a
// 348 x 648 interior. painter.end() must come before save so that painting is finished while the
// image is encoded.
QByteArray bitmap(int width, int height, QColor frame = Qt::white, QColor fill = Qt::white) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(frame);
    QPainter painter(&image);
    painter.fillRect(image.rect().adjusted(1, 1, -1, -1), fill);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A movement picture as the author should draw it: 350 x 650, a white frame
// (the transparent colour) around the drawing.
QByteArray goodPicture() {
    // The white border makes every edge pixel white, including the bottom-left one, so the frame
    // colour and the corner colour agree.
    return bitmap(350, 650, Qt::white, Qt::blue);
}

QByteArray shortAnnouncement() {
    // 22050 / 2 gives 11025 samples of value 1000 at 22050 samples per second, which is half a
    // second of mono sound.
    return monoPcmWave(std::vector<qint16>(22050 / 2, 1000), 22050);
}

// A complete test G/T with three movements in the program folder.
void writeGoodTest(const TempProgramFolder& folder) {
    folder.write(kTest + "T.rtf", kDocument);
    // n runs from 0 to 3: picture and announcement 0 for the opening, then one pair for each of
    // the three movements in kDocument.
    for (int n = 0; n <= 3; ++n) {
        folder.write(kTest + QString::number(n) + ".bmp", goodPicture());
        folder.write(kTest + QString::number(n) + ".wav", shortAnnouncement());
    }
}

// Builds the good test in a fresh temporary folder, lets `fault` damage it, and checks it while
// the folder still exists. Each call starts from scratch, so no fault carries over into another
// case.
TestCheck checkGoodTestWith(const std::function<void(const TempProgramFolder&)>& fault) {
    TempProgramFolder folder;
    writeGoodTest(folder);
    fault(folder);
    return checkTest(TestSelection{kTest, QStringLiteral("T")});
}

// One parameter of FaultTest. `name` becomes the gtest name and `severity` belongs to the first
// finding containing `line`. `exitCode` is for the whole report. A warning case can still expect 1
// when the same fault also causes an error: renaming 2.bmp also ends the test early.
struct FaultCase {
    const char* name;
    std::function<void(const TempProgramFolder&)> fault;
    Severity severity;
    const char* line; // a finding that must be in the report
    int exitCode;
};

// Renders every finding as a "Fehler:"/"Warnung:" line; used only in failure messages, so a
// failing case shows the whole report.
QString findingsOf(const TestCheck& check) {
    QStringList lines;
    for (const Finding& finding : check.findings)
        lines.append((finding.severity == Severity::Error ? "Fehler: " : "Warnung: ") +
                     finding.text);
    return lines.join('\n');
}

// Paths are relative to kTest; the result of QFile::remove is not checked.
void remove(const TempProgramFolder& folder, const QString& file) {
    QFile::remove(folder.file(kTest + file));
}

// Paths are relative to kTest; the result of QFile::rename is not checked.
void rename(const TempProgramFolder& folder, const QString& from, const QString& to) {
    QFile::rename(folder.file(kTest + from), folder.file(kTest + to));
}

// Each case starts from writeGoodTest and adds exactly one fault; the expected line need only be
// part of a finding's text.
const FaultCase kFaults[] = {
    {"movement number without its TAB",
     [](const auto& f) { f.write(kTest + "T.rtf", QByteArray(kDocument).replace("2\tC", "2 C")); },
     Severity::Error, "Lektion 2: „2<TAB>“ fehlt im Dokument (Lücke)", 1},
    {"number in a notes column repeats a movement",
     [](const auto& f) {
         f.write(kTest + "T.rtf",
                 QByteArray(kDocument).replace("Linke Hand", "Linke Hand\t3\tNote"));
     },
     Severity::Error, "Lektion 3: „3<TAB>“ steht 2-mal im Dokument (Zeilen 3, 4)", 1},
    {"movements out of order",
     [](const auto& f) {
         f.write(kTest + "T.rtf", "1\tA\tEinreiten\n3\tX\tHalten, Grüßen\n2\tC\tLinke Hand\n");
     },
     Severity::Error, "Lektion 3 steht in Zeile 2 vor Lektion 2 (Zeile 3)", 1},
    {"a movement found inside a larger number",
     [](const auto& f) {
         f.write(kTest + "T.rtf",
                 QByteArray(kDocument).replace("1\tA", "1 A") + "Note 21\tPunkte\n");
     },
     Severity::Error, "Lektion 1: „1<TAB>“ fehlt; markiert würde „21<TAB>“ in Zeile 5", 1},
    {"document has no movement numbers",
     [](const auto& f) { f.write(kTest + "T.rtf", "1 A Einreiten\n2 C Linke Hand\n"); },
     Severity::Error, "Das Dokument enthält keine Lektionsnummer mit TAB", 1},
    {"document missing", [](const auto& f) { remove(f, "T.rtf"); }, Severity::Error,
     "Das Dokument „T.rtf“ fehlt oder kann nicht gelesen werden.", 1},
    {"picture saved as PNG ends the test early", [](const auto& f) { rename(f, "2.bmp", "2.png"); },
     Severity::Error,
     "Die Aufgabe endet nach Lektion 1, denn „2.bmp“ fehlt; das Dokument hat 3 Lektionen.", 1},
    {"picture saved as PNG is named as unused", [](const auto& f) { rename(f, "2.bmp", "2.png"); },
     Severity::Warning, "„2.png“ wird nicht verwendet: gesucht wird „2.bmp“.", 1},
    {"picture after the gap is never shown", [](const auto& f) { remove(f, "2.bmp"); },
     Severity::Warning, "„3.bmp“ wird nie gezeigt: die Aufgabe endet nach Lektion 1.", 1},
    {"opening picture missing", [](const auto& f) { remove(f, "0.bmp"); }, Severity::Error,
     "Bild „0.bmp“ fehlt", 1},
    {"picture that is no bitmap", [](const auto& f) { f.write(kTest + "1.bmp", "GIF89a"); },
     Severity::Error, "Bild „1.bmp“: Bitmap ist ungültig.", 1},
    {"picture that is a named pipe",
     [](const auto& f) {
         // Removing the picture first leaves the path free for the named pipe made at the same
         // place.
         remove(f, "1.bmp");
         f.makeFifo(kTest + "1.bmp");
     },
     Severity::Error, "Bild „1.bmp“ ist keine Datei.", 1},
    {"picture of another aspect", [](const auto& f) { f.write(kTest + "1.bmp", bitmap(400, 300)); },
     Severity::Warning,
     "Bild „1.bmp“ ist 400 x 300 Pixel groß statt 350 x 650; es wird verzerrt gezeigt.", 2},
    {"picture of the right aspect but another size",
     [](const auto& f) { f.write(kTest + "1.bmp", bitmap(175, 325)); }, Severity::Warning,
     "Bild „1.bmp“ ist 175 x 325 Pixel groß statt 350 x 650; es wird skaliert.", 2},
    {"picture on a coloured box",
     [](const auto& f) {
         // Every pixel is yellow except the bottom-left one at (0, 649), which is white. The
         // corner colour therefore differs from the rest of the border.
         QImage image(350, 650, QImage::Format_RGB32);
         image.fill(Qt::yellow);
         image.setPixel(0, 649, qRgb(255, 255, 255));
         // Saved straight to the file path with QImage::save instead of folder.write.
         image.save(f.file(kTest + "1.bmp"), "BMP");
     },
     Severity::Warning,
     "Bild „1.bmp“: die Farbe links unten (#ffffff) rahmt das Bild nicht ein; die Lektion "
     "stünde auf einem farbigen Kasten.",
     2},
    {"announcement missing", [](const auto& f) { remove(f, "2.wav"); }, Severity::Error,
     "Ansage „2.wav“ fehlt: es erklingt der Hinweiston.", 1},
    {"announcement that cannot be played",
     [](const auto& f) { f.write(kTest + "2.wav", QByteArray(4000, 'x')); }, Severity::Error,
     "Ansage „2.wav“ kann nicht abgespielt werden: es erklingt der Hinweiston.", 1},
    {"announcement that is a named pipe",
     [](const auto& f) {
         // As for the picture case: the announcement goes first so the pipe takes its path.
         remove(f, "2.wav");
         f.makeFifo(kTest + "2.wav");
     },
     Severity::Error, "Ansage „2.wav“ kann nicht abgespielt werden", 1},
    {"announcement without sound",
     [](const auto& f) { f.write(kTest + "2.wav", monoPcmWave({}, 22050)); }, Severity::Error,
     "Ansage „2.wav“ ist leer: es ist nichts zu hören.", 1},
    {"announcement cut off",
     [](const auto& f) { f.write(kTest + "2.wav", shortAnnouncement().left(5000)); },
     Severity::Warning, "Ansage „2.wav“ ist abgeschnitten (0,1 s hörbar).", 2},
    {"announcement with a leading zero",
     [](const auto& f) { f.write(kTest + "05.wav", shortAnnouncement()); }, Severity::Warning,
     "„05.wav“ wird nicht verwendet: gesucht wird „5.wav“.", 2},
    {"announcement as MP3", [](const auto& f) { f.write(kTest + "3.mp3", "ID3"); },
     Severity::Warning, "„3.mp3“ wird nicht verwendet: gesucht wird „3.wav“.", 2},
    {"a second document", [](const auto& f) { f.write(kTest + "T alt.rtf", kDocument); },
     Severity::Warning, "„T alt.rtf“ wird nicht gelesen: das Dokument der Aufgabe ist „T.rtf“.", 2},
    {"picture of a movement the document does not have",
     [](const auto& f) {
         // Movement 4 gets both a picture and an announcement while the document lists only 1 to
         // 3.
         f.write(kTest + "4.bmp", goodPicture());
         f.write(kTest + "4.wav", shortAnnouncement());
     },
     Severity::Warning, "Lektion 4 hat ein Bild, aber „4<TAB>“ steht nicht im Dokument.", 2},
};

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

// Searches for the first finding whose text contains the expected line. ASSERT_NE ends the test
// before `found` is dereferenced when none matches. The exit code is computed for a report holding
// only this one check.
TEST_P(FaultTest, ReportsTheFaultWithItsExitCode) {
    const FaultCase& c = GetParam();
    const TestCheck check = checkGoodTestWith(c.fault);
    const QString expected = QString::fromUtf8(c.line);
    const auto found = std::find_if(check.findings.begin(), check.findings.end(),
                                    [&](const Finding& f) { return f.text.contains(expected); });
    ASSERT_NE(found, check.findings.end()) << findingsOf(check).toStdString();
    EXPECT_EQ(found->severity, c.severity);
    EXPECT_EQ(reportExitCode({check}), c.exitCode) << findingsOf(check).toStdString();
}

// gtest parameter names may hold only letters, digits and underscores, so every other character of
// the case name becomes '_'. The unsigned char cast keeps std::isalnum away from negative char
// values.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, FaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(TestFolderCheck, FindsNothingInAGoodTestAndNamesWhereItEnds) {
    // The empty lambda leaves the good test untouched.
    const TestCheck check = checkGoodTestWith([](const auto&) {});
    EXPECT_TRUE(check.findings.isEmpty()) << findingsOf(check).toStdString();
    EXPECT_EQ(check.documentMovements, 3);
    EXPECT_EQ(check.lastMovement, 3);
    EXPECT_EQ(reportExitCode({check}), 0);
}

// The author may run the check on the show's folder at any time.
TEST(TestFolderCheck, ChangesNoFile) {
    TempProgramFolder folder;
    writeGoodTest(folder);
    // Two faults, a renamed picture and a 100-byte announcement that is no wave, so the checker
    // also runs through its error paths.
    rename(folder, "2.bmp", "2.png");
    folder.write(kTest + "1.wav", QByteArray(100, 'x'));
    // Records path, size and modification time to the millisecond of every entry below the folder,
    // hidden ones and subfolders included. The list is sorted so the order of iteration does not
    // matter.
    auto snapshot = [&folder] {
        QStringList entries;
        for (QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QFileInfo info(it.next());
            entries.append(info.filePath() + QString::number(info.size()) +
                           info.lastModified().toString(Qt::ISODateWithMs));
        }
        entries.sort();
        return entries;
    };
    const QStringList before = snapshot();
    // Runs the checker over every test that testsToCheck yields for an empty argument.
    checkTests(testsToCheck(QString()));
    EXPECT_EQ(snapshot(), before);
}

TEST(CheckReport, OneBlockATestAndASummary) {
    TempProgramFolder folder;
    writeGoodTest(folder);
    // G/U has only its document and none of its pictures or announcements, so it is the test with
    // errors. Musik/x.mp3 does not raise the count of tests above two.
    folder.write("G/U/U.rtf", kDocument);
    folder.write("Musik/x.mp3", "ID3");
    const QList<TestCheck> checks = checkTests(testsToCheck(QString()));
    const QString report = formatReport(checks);
    EXPECT_TRUE(report.startsWith("Aufgabe G/T: 3 Lektionen im Dokument, endet nach Lektion 3\n"
                                  "  in Ordnung\n\n"
                                  "Aufgabe G/U: 3 Lektionen im Dokument, keine Lektion mit Bild\n"
                                  "  Fehler:  Bild „0.bmp“ fehlt"))
        << report.toStdString();
    EXPECT_TRUE(
        report.endsWith("Geprüft: 2 Aufgaben; 1 mit Fehlern, 0 nur mit Warnungen, 1 in Ordnung.\n"))
        << report.toStdString();
    // One test with errors is enough for exit code 1.
    EXPECT_EQ(reportExitCode(checks), 1);
}

TEST(CheckReport, NoTestIsAnError) {
    // An empty list of checks is itself an error, and the report says so instead of printing an
    // empty summary.
    EXPECT_EQ(reportExitCode({}), 1);
    EXPECT_EQ(formatReport({}), "Keine Aufgabe gefunden.\n");
}

// A folder named on the command line may be a program folder, a group or a test.
TEST(CheckReport, ScopeOfAFolderNamedByTheAuthor) {
    TempProgramFolder folder;
    writeGoodTest(folder);
    struct Case {
        QString folder;
        QString relative;
    } cases[] = {{folder.path(), ""}, {folder.file("G"), "G/"}, {folder.file("G/T/"), "G/T/"}};
    for (const Case& c : cases) {
        const CheckScope scope = scopeOfFolder(c.folder);
        EXPECT_EQ(scope.programFolder, folder.path()) << c.folder.toStdString();
        EXPECT_EQ(scope.relative, c.relative) << c.folder.toStdString();
    }
}

} // namespace
} // namespace trelvan::test
