/*
 * Checks one test folder for anything that would make the test show or sound wrong, and collects
 * German findings as errors or warnings. Checker runs four passes in a fixed order: the document's
 * movement marks, the last movement that exists, each movement's picture and announcement, and the
 * folder's other files. Later passes read what earlier ones stored: the document text, the
 * positions of each number mark, documentMovements and lastMovement. checkTest builds a Checker
 * and returns its TestCheck.
 */
#include "authoring/TestFolderCheck.h"

#include "authoring/DocumentNumbers.h"
#include "authoring/WaveFile.h"
#include "platform/errors/Exceptions.h"
#include "platform/media/Playable.h"
#include "platform/widgets/ImageView.h"
#include "testcaller/MovementMedia.h"
#include "testcaller/MovementSearch.h"
#include "testcaller/TestDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace trelvan {
namespace {

// Share of the picture's edge that must have the transparent colour.
constexpr double kFrameShare = 0.9;

const QString kPicture = QStringLiteral(".bmp");
const QString kSound = QStringLiteral(".wav");

// Quotes a marker in German style; for example, 3 gives „3<TAB>“.
QString tab(int k) {
    return QStringLiteral("„%1<TAB>“").arg(k);
}

// Counts the line breaks before the position and adds one, so a position on the third line gives
// 3.
int lineOf(const QString& text, qsizetype position) {
    return int(QStringView(text).left(position).count(QLatin1Char('\n'))) + 1;
}

// The number found at a position of the caller's search: the whole number
// the marker stands in ("11" where "1<TAB>" was searched).
QString wholeNumberAt(const QString& text, qsizetype position) {
    // Walks back over the digits before the position, so a search for "1<TAB>" that landed inside
    // "11<TAB>" reports "11".
    qsizetype start = position;
    while (start > 0 && text.at(start - 1).isDigit())
        --start;
    const qsizetype end = text.indexOf(QLatin1Char('\t'), position);
    return text.mid(start, end - start);
}

class Checker {
public:
    // The check's name is the test's folder path without its trailing slash.
    explicit Checker(const TestSelection& test) : test_(test) {
        result_.name = test.TestFolderPath;
        if (result_.name.endsWith(QLatin1Char('/')))
            result_.name.chop(1);
    }

    // findLastMovement must precede checkMedia and checkUnusedFiles, which read lastMovement.
    // checkDocument fills documentMovements, text_ and marks_ for the passes after it.
    TestCheck run() {
        checkDocument();
        findLastMovement();
        checkMedia();
        checkUnusedFiles();
        return result_;
    }

private:
    void error(const QString& text) { result_.findings.append({Severity::Error, text}); }
    void warning(const QString& text) { result_.findings.append({Severity::Warning, text}); }

    // Only the file name, without folders, of movement n's media as the path lookup gives it.
    QString mediaName(int n, const QString& extension) const {
        return QFileInfo(MovementMediaPath(test_, n, extension)).fileName();
    }

    void checkDocument() {
        const QString name = QFileInfo(test_.documentPath()).fileName();
        const TestDocumentText document = readTestDocumentText(test_.documentPath());
        // An unreadable or oversized document ends this pass early, leaving marks_ and
        // documentNumbers_ empty for later passes.
        if (document.problem == ReadProblem::Unreadable) {
            error(QStringLiteral("Das Dokument „%1“ fehlt oder kann nicht gelesen werden.")
                      .arg(name));
            return;
        }
        if (document.problem == ReadProblem::TooLarge) {
            error(QStringLiteral("Das Dokument „%1“ ist größer als 16 MB und wird nicht gelesen.")
                      .arg(name));
            return;
        }
        text_ = document.text;
        // Positions for each number arrive in text order, so the first one is the earliest mark;
        // the map keeps its keys sorted.
        for (const NumberMark& mark : numberMarks(text_))
            marks_[mark.number].append(mark.position);
        const QList<int> numbers = marks_.keys();
        documentNumbers_ = QSet<int>(numbers.begin(), numbers.end());
        result_.documentMovements = lastDocumentMovement(documentNumbers_);
        if (result_.documentMovements == 0) {
            error(QStringLiteral("Das Dokument enthält keine Lektionsnummer mit TAB "
                                 "(„1<TAB>“ …): keine Lektion wird markiert."));
            return;
        }
        qsizetype previousStart = -1;
        // Each movement from 1 up is checked against the start of the one before, so a movement
        // found above its predecessor is reported.
        for (int k = 1; k <= result_.documentMovements; ++k)
            previousStart = checkMovementNumber(k, previousStart);
        checkStrayNumbers();
    }

    // Checks movement k's number as the highlight finds it; returns where the
    // highlight starts (-1 when nowhere).
    qsizetype checkMovementNumber(int k, qsizetype previousStart) {
        const MovementBlock block = findMovementBlock(text_, k, k + 1);
        const QList<qsizetype> own = marks_.value(k);
        // With no standalone mark, the highlight may still find the number inside a longer one,
        // which is then named with its line.
        if (own.isEmpty()) {
            if (block.found())
                error(QStringLiteral("Lektion %1: %2 fehlt; markiert würde „%3<TAB>“ in Zeile %4.")
                          .arg(k)
                          .arg(tab(k), wholeNumberAt(text_, block.start))
                          .arg(lineOf(text_, block.start)));
            else
                error(QStringLiteral("Lektion %1: %2 fehlt im Dokument (Lücke); die Lektion wird "
                                     "nicht markiert.")
                          .arg(k)
                          .arg(tab(k)));
            return block.start;
        }
        // The highlight's start is compared with the earliest standalone mark, and any difference
        // is shown with both lines.
        if (block.start != own.first()) {
            error(QStringLiteral("Lektion %1: markiert würde „%2<TAB>“ in Zeile %3 statt Zeile %4.")
                      .arg(k)
                      .arg(wholeNumberAt(text_, block.start))
                      .arg(lineOf(text_, block.start))
                      .arg(lineOf(text_, own.first())));
        }
        if (own.size() > 1)
            reportDuplicate(k, own);
        if (previousStart >= 0 && block.start < previousStart)
            error(QStringLiteral("Lektion %1 steht in Zeile %2 vor Lektion %3 (Zeile %4): die "
                                 "Markierung träfe den falschen Block.")
                      .arg(k)
                      .arg(lineOf(text_, block.start))
                      .arg(k - 1)
                      .arg(lineOf(text_, previousStart)));
        return block.start;
    }

    void reportDuplicate(int k, const QList<qsizetype>& positions) {
        QStringList lines;
        for (const qsizetype position : positions)
            lines.append(QString::number(lineOf(text_, position)));
        // The first listed line, the earliest, is named as the block that gets marked.
        error(QStringLiteral("Lektion %1: %2 steht %3-mal im Dokument (Zeilen %4); markiert wird "
                             "der Block ab Zeile %5.")
                  .arg(k)
                  .arg(tab(k))
                  .arg(positions.size())
                  .arg(lines.join(QStringLiteral(", ")), lines.first()));
    }

    void checkStrayNumbers() {
        for (auto it = marks_.cbegin(); it != marks_.cend(); ++it) {
            // Each number above the last movement is warned about once, at its first line, such as
            // a "60<TAB>" in a five-movement document.
            if (it.key() > result_.documentMovements)
                warning(QStringLiteral("%1 in Zeile %2 gehört zu keiner Lektion (das Dokument "
                                       "hat %3 Lektionen).")
                            .arg(tab(it.key()))
                            .arg(lineOf(text_, it.value().first()))
                            .arg(result_.documentMovements));
        }
    }

    void findLastMovement() {
        // Counts up from 1 while the movement exists, so the first gap ends the test; with no
        // movement 1 the result is 0, and it never exceeds kLargestMovement.
        int n = 1;
        while (n <= kLargestMovement && MovementExists(test_, n))
            ++n;
        result_.lastMovement = n - 1;
    }

    void checkMedia() {
        const int last = result_.lastMovement;
        // Movement 0 is checked too, for its picture and announcement, though no document number
        // belongs to it.
        for (int n = 0; n <= last; ++n) {
            checkPicture(n);
            checkAnnouncement(n);
            // Without any number in the document that is said once, above.
            if (n > result_.documentMovements && result_.documentMovements > 0 &&
                !documentNumbers_.contains(n))
                warning(QStringLiteral("Lektion %1 hat ein Bild, aber %2 steht nicht im Dokument.")
                            .arg(n)
                            .arg(tab(n)));
        }
        // For example, a ten-movement document whose movements exist only up to 7 names movement
        // 8's picture as the cause.
        if (last < result_.documentMovements)
            error(QStringLiteral("Die Aufgabe endet nach Lektion %1, denn „%2“ fehlt; das "
                                 "Dokument hat %3 Lektionen.")
                      .arg(last)
                      .arg(mediaName(last + 1, kPicture))
                      .arg(result_.documentMovements));
    }

    void checkPicture(int n) {
        const QString path = MovementMediaPath(test_, n, kPicture);
        const QString name = mediaName(n, kPicture);
        // A missing picture ends this movement's picture checks; size and frame are checked only
        // on a loaded image.
        if (!QFileInfo::exists(path)) {
            error(QStringLiteral("Bild „%1“ fehlt: der Beginn meldet einen Fehler.").arg(name));
            return;
        }
        // A FIFO or device would stop the check; the caller refuses it too.
        if (!QFileInfo(path).isFile()) {
            error(QStringLiteral("Bild „%1“ ist keine Datei.").arg(name));
            return;
        }
        QImage picture;
        try {
            picture = loadBitmap(path);
        } catch (const Exception& failure) {
            // A load failure becomes a finding with the exception's message instead of ending the
            // whole check.
            error(QStringLiteral("Bild „%1“: %2.").arg(name, failure.message()));
            return;
        }
        checkPictureSize(name, picture);
        checkPictureFrame(name, picture);
    }

    void checkPictureSize(const QString& name, const QImage& picture) {
        if (picture.width() == kPictureWidth && picture.height() == kPictureHeight)
            return;
        // Cross-multiplying in 64 bits compares the aspect ratios without rounding or overflow.
        const bool sameAspect =
            qint64(picture.width()) * kPictureHeight == qint64(picture.height()) * kPictureWidth;
        warning(QStringLiteral("Bild „%1“ ist %2 x %3 Pixel groß statt %4 x %5; %6.")
                    .arg(name)
                    .arg(picture.width())
                    .arg(picture.height())
                    .arg(kPictureWidth)
                    .arg(kPictureHeight)
                    .arg(sameAspect ? QStringLiteral("es wird skaliert")
                                    : QStringLiteral("es wird verzerrt gezeigt")));
    }

    // The lower-left colour is drawn transparent; the picture's edge must be
    // that colour too, or the movement stands on a coloured box.
    void checkPictureFrame(const QString& name, const QImage& picture) {
        const QRgb transparent = lowerLeftColour(picture);
        const int w = picture.width();
        const int h = picture.height();
        qint64 edge = 0;
        qint64 matching = 0;
        // Counts each visited edge pixel, and those whose colour, ignoring alpha, equals the
        // lower-left one.
        auto look = [&](int x, int y) {
            ++edge;
            if ((picture.pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF))
                ++matching;
        };
        for (int x = 0; x < w; ++x) {
            look(x, 0);
            look(x, h - 1);
        }
        // Side columns skip the first and last row, which are already counted. A 100 x 50 picture
        // has 200 + 96 = 296 edge pixels and needs at least 267 matching.
        for (int y = 1; y + 1 < h; ++y) {
            look(0, y);
            look(w - 1, y);
        }
        // The edge > 0 test keeps an empty picture from dividing by zero.
        if (edge > 0 && double(matching) / double(edge) < kFrameShare)
            warning(QStringLiteral("Bild „%1“: die Farbe links unten (%2) rahmt das Bild nicht "
                                   "ein; die Lektion stünde auf einem farbigen Kasten.")
                        .arg(name, QColor(transparent).name()));
    }

    void checkAnnouncement(int n) {
        const QString path = MovementMediaPath(test_, n, kSound);
        const QString name = mediaName(n, kSound);
        const QFileInfo info(path);
        if (!info.exists()) {
            error(QStringLiteral("Ansage „%1“ fehlt: es erklingt der Hinweiston.").arg(name));
            return;
        }
        std::optional<qint64> lengthMs;
        bool cutOff = false;
        // Only regular files are opened: a FIFO would stop the check.
        if (!info.isFile()) {
            // A path that exists but is no regular file is reported as not playable.
            lengthMs = std::nullopt;
        } else if (const auto header = readWaveHeader(path); header && header->isPlainPcm()) {
            lengthMs = header->lengthMs();
            cutOff = header->dataAvailable < header->dataBytes;
        } else {
            // Any other format, or a header that cannot be read, is measured by decoding.
            lengthMs = probeSoundLengthMs(path);
        }
        // For example, a cut-off file with 1500 ms readable reports "1,5 s hörbar" in German
        // number format.
        if (!lengthMs)
            error(QStringLiteral("Ansage „%1“ kann nicht abgespielt werden: es erklingt der "
                                 "Hinweiston.")
                      .arg(name));
        else if (*lengthMs <= 0)
            error(QStringLiteral("Ansage „%1“ ist leer: es ist nichts zu hören.").arg(name));
        else if (cutOff)
            warning(
                QStringLiteral("Ansage „%1“ ist abgeschnitten (%2 s hörbar).")
                    .arg(name)
                    .arg(QLocale(QLocale::German).toString(double(*lengthMs) / 1000.0, 'f', 1)));
    }

    void checkUnusedFiles() {
        // Only names made of a number and one extension are taken, such as "3.png"; "3.old.wav" or
        // "intro.wav" are skipped.
        static const QRegularExpression numbered(QStringLiteral("^([0-9]+)\\.([^.]+)$"));
        static const QStringList pictureTypes{"bmp", "png", "jpg", "jpeg", "gif", "tif", "tiff"};
        static const QStringList soundTypes{"wav", "wave", "mp3", "ogg", "flac", "m4a", "wma"};
        static const QStringList documentTypes{"rtf", "txt", "doc", "docx", "odt"};
        const QString documentName = QFileInfo(test_.documentPath()).fileName();
        const QDir folder(test_.folderPath());
        for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
            const QString type = QFileInfo(file).suffix().toLower();
            // Another document file beside the test's own document draws a warning and is not
            // looked at as media.
            if (documentTypes.contains(type) && file != documentName) {
                warning(QStringLiteral("„%1“ wird nicht gelesen: das Dokument der Aufgabe ist "
                                       "„%2“.")
                            .arg(file, documentName));
                continue;
            }
            const QRegularExpressionMatch match = numbered.match(file);
            if (!match.hasMatch())
                continue;
            const int n = match.captured(1).toInt();
            const bool picture = pictureTypes.contains(type);
            // Numbered files of other types, such as "3.csv", are left alone.
            if (!picture && !soundTypes.contains(type))
                continue;
            const QString meant = mediaName(n, picture ? kPicture : kSound);
            // A numbered picture or sound whose name differs from the one looked up, such as
            // "3.png" beside a ".bmp" lookup, is never used. A matching picture numbered past
            // lastMovement + 1 lies beyond the gap that ends the test.
            if (file != meant)
                warning(QStringLiteral("„%1“ wird nicht verwendet: gesucht wird „%2“.")
                            .arg(file, meant));
            else if (picture && n > result_.lastMovement + 1)
                warning(QStringLiteral("„%1“ wird nie gezeigt: die Aufgabe endet nach Lektion %2.")
                            .arg(file)
                            .arg(result_.lastMovement));
        }
    }

    // This is a reference, so the TestSelection must outlive the Checker, as it does in checkTest,
    // which builds and runs it in one expression.
    const TestSelection& test_;
    TestCheck result_;
    QString text_;
    QMap<int, QList<qsizetype>> marks_;
    QSet<int> documentNumbers_;
};

} // namespace

// Counts the findings of one severity; formatReport and reportExitCode use it to sort tests into
// errors, warnings only and in order.
int TestCheck::count(Severity severity) const {
    return int(std::count_if(findings.begin(), findings.end(),
                             [severity](const Finding& f) { return f.severity == severity; }));
}

TestCheck checkTest(const TestSelection& test) {
    return Checker(test).run();
}

} // namespace trelvan
