// Titles of a list of 10,000 songs read in the background while the window
// goes on: the longest stall of the desk's event loop while the titles are
// read and shown, against the longest stall of the same loop with the same
// list and nothing read.
#include "Bench.h"
#include "BenchSupport.h"

#include "music/DeskTitles.h"
#include "music/ListOperations.h"
#include "music/Musik.h"
#include "platform/media/SongTagCache.h"
#include "platform/show/ProgramFolder.h"
#include "settings/Options.h"
#include "support/RecordingPlayer.h"
#include "support/SoundFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

namespace trelvan::bench {
namespace {

constexpr int kSongs = 10000;
constexpr int kWindowMs = 4000;

// The longest gap between the ticks of a 1 ms timer while the event loop
// runs for `ms`, with `start` run from the loop at its beginning (so that its
// own cost counts as a stall too).
double longestStallMs(int ms, const std::function<void()>& start) {
    QElapsedTimer clock;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    QTimer::singleShot(0, start);
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ticker.stop();
    return double(longest) / 1e6;
}

std::vector<Figure> titleFigures() {
    QTemporaryDir dir;
    const QString folder = withTrailingSeparator(dir.path());
    const QString oldFolder = programFolder();
    setProgramFolder(folder);
    QuietDialogs dialogs;
    setDialogs(&dialogs);

    // One tiny song, linked under 10,000 names: each is read as a file of its own.
    const QString tone = folder + QStringLiteral("ton.wav");
    test::renderPipeline(QStringLiteral("audiotestsrc num-buffers=5 ! audioconvert ! wavenc ! "
                                        "filesink location=\"%1\"")
                             .arg(tone));
    QDir(folder).mkdir(QStringLiteral("Musik"));
    QStringList songs;
    songs.reserve(kSongs);
    for (int i = 0; i < kSongs; ++i) {
        const QString song =
            folder + QStringLiteral("Musik/Titel %1.wav").arg(i, 5, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(tone).constData(), QFile::encodeName(song).constData()) == 0)
            songs.append(song);
    }

    test::RecordingPlayer cuePlayer;
    test::RecordingPlayer listPlayer;
    TfrmMusik desk(cuePlayer, listPlayer);
    replaceListEntries(desk.ListBox1, songs);
    desk.showSongCount(desk.backgroundList, desk.ListBox1->count());
    desk.show();
    QCoreApplication::processEvents();

    // The same loop, the same list in view, nothing read.
    const double floor = longestStallMs(kWindowMs, [&] { desk.ListBox1->viewport()->update(); });
    Options titles;
    titles.showTitles = true;
    titles.showElapsed = true;
    const double stall = longestStallMs(kWindowMs, [&] { desk.setOptions(titles); });
    const int read = desk.titles().tags().reads();

    Figure figure;
    figure.name = QStringLiteral("titles of a 10k list read in the background: longest stall");
    figure.measured = stall;
    figure.floor = floor;
    figure.unit = QStringLiteral("ms");
    figure.absoluteLimit = 50;
    figure.note = QStringLiteral("%1 of %2 songs read in %3 s; the option switched on, the "
                                 "list shown and its count kept while they came in")
                      .arg(read)
                      .arg(songs.size())
                      .arg(kWindowMs / 1000);

    desk.hide();
    setDialogs(nullptr);
    setProgramFolder(oldFolder);
    return {figure};
}

} // namespace
} // namespace trelvan::bench

TRELVAN_BENCH("titles", trelvan::bench::titleFigures);
