// A show day in a minute: thousands of opens, plays and closes on the cue and
// list players and announcements, with the process's descriptors, threads and
// memory compared at the start and at the end. Nothing may pile up: a player
// that keeps one pipeline per song runs out of descriptors within a day.
#include "Bench.h"
#include "MediaTiming.h"

#include "platform/media/Gstreamer.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/SoundPlayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace trelvan::bench {
namespace {

constexpr int kWarmUpRounds = 30;
constexpr int kRounds = 700; // three operations a round: 2,100 in all
constexpr double kRssGrowthLimitMb = 5;

struct ProcessCounts {
    int descriptors = 0;
    int threads = 0;
    double rssMb = 0;
};

int entriesIn(const QString& folder) {
    return static_cast<int>(
        QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

ProcessCounts countProcess() {
    return {entriesIn(QStringLiteral("/proc/self/fd")),
            entriesIn(QStringLiteral("/proc/self/task")), residentMb()};
}

// GStreamer's streaming threads return to their pool when a pipeline stops and
// leave it after a short idle time: count threads once their number has held
// still for a while, or has come down to `threadsExpected`.
ProcessCounts settledCounts(int threadsExpected) {
    const QDeadlineTimer deadline(20000);
    ProcessCounts counts = countProcess();
    int unchangedFor = 0;
    while (counts.threads > threadsExpected && unchangedFor < 20 && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(100);
        const ProcessCounts now = countProcess();
        unchangedFor = now.threads == counts.threads ? unchangedFor + 1 : 0;
        counts = now;
    }
    return counts;
}

void waitForNotice(MediaPlayer& player, const int& notices, int expected) {
    const QDeadlineTimer deadline(5000);
    while (notices < expected && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (notices < expected)
        throw std::runtime_error("no end notice from " + player.fileName().toStdString());
}

// One round: a cue played to its end, a list song replaced by the next one
// while playing, and an announcement.
class ShowDay {
public:
    ShowDay(QString cue, QString song, QString announcement)
        : cue_(std::move(cue)), song_(std::move(song)), announcement_(std::move(announcement)) {
        QObject::connect(&cuePlayer_, &Player::notify, [this] { ++cueNotices_; });
    }

    void round() {
        cuePlayer_.setFileName(cue_);
        cuePlayer_.open();
        cuePlayer_.play();
        waitForNotice(cuePlayer_, cueNotices_, ++cuePlays_);
        cuePlayer_.close();

        listPlayer_.setFileName(song_);
        listPlayer_.open(); // closes the song before
        listPlayer_.play();

        playSoundSync(announcement_);
        QCoreApplication::processEvents();
    }

    void end() {
        listPlayer_.close();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

private:
    QString cue_, song_, announcement_;
    MediaPlayer cuePlayer_;
    MediaPlayer listPlayer_;
    int cueNotices_ = 0;
    int cuePlays_ = 0;
};

std::vector<Figure> showDayFigures() {
    ensureGstreamer();
    // Unsynchronised: each sound is rendered as fast as it decodes, so the day
    // takes seconds; the pipelines are built and torn down exactly as at a show.
    const ScopedAudioSink sink("fakesink sync=false");

    QTemporaryDir dir;
    const QString cue = dir.filePath(QStringLiteral("cue.mp3"));
    const QString song = dir.filePath(QStringLiteral("song.mp3"));
    const QString announcement = dir.filePath(QStringLiteral("1.wav"));
    renderMp3(cue, 0.016); // one second
    renderMp3(song, 0.032);
    render(QStringLiteral("audiotestsrc num-buffers=4 samplesperbuffer=2205 ! "
                          "audio/x-raw,rate=22050,channels=1 ! wavenc ! filesink location=\"%1\"")
               .arg(announcement));

    std::vector<Figure> figures;
    {
        ShowDay day(cue, song, announcement);
        for (int i = 0; i < kWarmUpRounds; ++i)
            day.round();
        day.end();
        const ProcessCounts start = settledCounts(1);
        for (int i = 0; i < kRounds; ++i)
            day.round();
        day.end();
        const ProcessCounts end = settledCounts(start.threads);
        const QString note = QStringLiteral("%1 opens/plays/closes (cue, list song, "
                                            "announcement), fakesink unsynchronised")
                                 .arg(kRounds * 3);
        figures.push_back({QStringLiteral("show day: open descriptors, end vs start"),
                           double(end.descriptors), double(start.descriptors), QStringLiteral("fd"),
                           1.0, note, false, 0});
        figures.push_back({QStringLiteral("show day: threads, end vs start"), double(end.threads),
                           double(start.threads), QStringLiteral("th"), 1.0, QString(), false, 0});
        figures.push_back({QStringLiteral("show day: RSS growth after warm-up"),
                           end.rssMb - start.rssMb, 0, QStringLiteral("MB"), 0,
                           QStringLiteral("RSS %1 MB at the start, %2 MB at the end")
                               .arg(start.rssMb, 0, 'f', 1)
                               .arg(end.rssMb, 0, 'f', 1),
                           false, kRssGrowthLimitMb});
    }

    return figures;
}

} // namespace

TRELVAN_BENCH("showday", showDayFigures);

} // namespace trelvan::bench
