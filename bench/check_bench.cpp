// The check of a program folder of 200 tests (30 movements each, pictures and
// announcements 0 … 30) against the bare listing of the same folders and
// reading and decoding the same files.
#include "Bench.h"

#include "authoring/CheckReport.h"
#include "authoring/WaveFile.h"
#include "platform/show/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

using trelvan::bench::Figure;
using trelvan::bench::medianMs;

// 10 groups × 20 tests make the 200 tests the figure names.
constexpr int kGroups = 10;
constexpr int kTestsPerGroup = 20;
constexpr int kMovements = 30;
constexpr double kBudget = 3.0;

QByteArray document() {
    QByteArray text = "Aufgabe\n";
    for (int n = 1; n <= kMovements; ++n)
        text += QByteArray::number(n) + "\tK-X-M\tDurch die ganze Bahn wechseln, Arbeitstrab\n";
    return text;
}

// Half a second of PCM sound.
QByteArray announcement() {
    // 11025 samples at 22050 Hz make 0.5 s.
    return trelvan::monoPcmWave(std::vector<qint16>(11025, 500), 22050);
}

// Every picture and announcement is a hard link to one file, so 12,400 media
// files cost two files of disk; each is still opened, read and decoded.
bool writeShow(const QString& root) {
    const QString picture = root + "/picture.bmp";
    const QString sound = root + "/sound.wav";
    QImage image(350, 650, QImage::Format_RGB888);
    image.fill(Qt::white);
    QFile wave(sound);
    // On any write failure, checkShow returns no figures at all.
    if (!image.save(picture, "BMP") || !wave.open(QIODevice::WriteOnly))
        return false;
    wave.write(announcement());
    wave.close();
    for (int g = 0; g < kGroups; ++g) {
        for (int t = 0; t < kTestsPerGroup; ++t) {
            const QString name = QStringLiteral("T%1").arg(t);
            const QString folder = root + QStringLiteral("/show/G%1/%2/").arg(g).arg(name);
            QDir().mkpath(folder);
            QFile file(folder + name + ".rtf");
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(document());
            // n runs from 0 to 30 inclusive: 31 pictures and 31 sounds per test, which gives 200 ×
            // 31 = 6,200 of each and 12,400 files in all.
            for (int n = 0; n <= kMovements; ++n) {
                const QByteArray base = (folder + QString::number(n)).toLocal8Bit();
                // link fails when the target already exists, so this expects a fresh folder.
                if (::link(picture.toLocal8Bit().constData(), (base + ".bmp").constData()) != 0 ||
                    ::link(sound.toLocal8Bit().constData(), (base + ".wav").constData()) != 0)
                    return false;
            }
        }
    }
    return true;
}

// The floor: list every folder, read every file; decode the pictures.
void listAndDecode(const QString& show) {
    const QDir root(show);
    for (const QString& group : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir groupDir(root.filePath(group));
        for (const QString& test : groupDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir testDir(groupDir.filePath(test));
            for (const QString& file : testDir.entryList(QDir::Files)) {
                QFile f(testDir.filePath(file));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                if (file.endsWith(".bmp"))
                    QImage::fromData(f.readAll(), "BMP");
                else if (file.endsWith(".wav"))
                    f.read(44);
                else
                    f.readAll();
            }
        }
    }
}

std::vector<Figure> checkShow() {
    QTemporaryDir folder;
    if (!writeShow(folder.path()))
        return {};
    const QString show = folder.path() + "/show/";
    // Each side is timed once. The floor runs first, so the check then meets files already in the
    // page cache.
    const double floorMs = medianMs(1, [&] { listAndDecode(show); });
    trelvan::setProgramFolder(show);
    int found = 0;
    const double checkMs = medianMs(
        1, [&] { found = int(trelvan::checkTests(trelvan::testsToCheck(QString())).size()); });
    // The program folder is cleared before the temporary folder is removed.
    trelvan::setProgramFolder(QString());

    Figure figure;
    figure.name = QStringLiteral("check of 200 tests (30 movements, 6,200 pictures)");
    figure.unit = QStringLiteral("ms");
    figure.measured = checkMs;
    figure.floor = floorMs;
    figure.budget = kBudget;
    figure.note = QStringLiteral("%1 tests checked, once, against listing the folders, "
                                 "reading every file and decoding the pictures")
                      .arg(found);
    return {figure};
}

TRELVAN_BENCH("check", checkShow);

} // namespace
