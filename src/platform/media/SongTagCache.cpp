#include "platform/media/SongTagCache.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/FileRead.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace trelvan {
namespace {

// Far above the lines of every song a show holds; a larger file is no cache.
constexpr qint64 kMaxCacheBytes = 64 * 1024 * 1024;
// How often the window hears of newly read songs while many are read: often
// enough to watch a list fill in, seldom enough not to redraw it per song.
constexpr int kDeliveryMs = 150;
// While a long list is read, the cache file is written every so many songs,
// so a run that ends early keeps most of its work.
constexpr int kWriteEvery = 500;

// A tag as one field of a line: no tab or line break may split it.
QString field(const QString& text) {
    QString flat = text;
    for (QChar& c : flat)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return flat;
}

} // namespace

SongTagCache::SongTagCache(QString cacheFile, Reader reader, QObject* parent)
    : QObject(parent), cacheFile_(std::move(cacheFile)),
      reader_(reader ? std::move(reader) : Reader(readSongTags)) {
    pool_.setMaxThreadCount(1);
    // Below the players' streaming threads: the music comes first.
    pool_.setThreadPriority(QThread::LowPriority);
    read();
}

SongTagCache::~SongTagCache() {
    cancelled_.store(true);
    pool_.clear();
    pool_.waitForDone();
}

std::optional<SongTags> SongTagCache::known(const QString& path) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto entry = entries_.constFind(path);
    return entry == entries_.cend() ? std::nullopt : entry->tags;
}

bool SongTagCache::isNoSong(const QString& path) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto entry = entries_.constFind(path);
    return entry != entries_.cend() && !entry->tags;
}

void SongTagCache::request(const QStringList& paths) {
    QStringList batch;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const QString& path : paths)
            if (!path.isEmpty() && !queued_.contains(path)) {
                queued_.insert(path);
                batch.append(path);
            }
    }
    if (batch.isEmpty())
        return;
    pool_.start([this, batch] {
        for (const QString& path : batch) {
            if (cancelled_.load())
                return;
            check(path);
        }
        writeCache();
    });
}

void SongTagCache::waitForIdle() {
    pool_.waitForDone();
}

// On the reading thread.
void SongTagCache::check(const QString& path) {
    const QFileInfo file(path);
    const bool isFile = file.isFile();
    Entry now{isFile ? file.size() : -1, isFile ? file.lastModified().toMSecsSinceEpoch() : 0, {}};
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queued_.remove(path);
        const auto known = entries_.constFind(path);
        if (known != entries_.cend() && known->size == now.size && known->modified == now.modified)
            return;
    }
    if (isFile) {
        reads_.fetch_add(1);
        now.tags = reader_(path);
    }
    bool writeNow = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        entries_.insert(path, now);
        writeNow = ++unwritten_ >= kWriteEvery;
    }
    if (writeNow)
        writeCache();
    scheduleDelivery();
}

// On the reading thread, the only one that writes. A cache that cannot be
// written costs only a reading at the next start.
void SongTagCache::writeCache() {
    QByteArray text;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (unwritten_ == 0)
            return;
        unwritten_ = 0;
        text = cacheText();
    }
    writeFileAtomically(cacheFile_, text);
}

// Many songs read in a short time are told to the window once.
void SongTagCache::scheduleDelivery() {
    if (deliveryScheduled_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { QTimer::singleShot(kDeliveryMs, this, [this] { deliver(); }); },
        Qt::QueuedConnection);
}

void SongTagCache::deliver() {
    deliveryScheduled_.store(false);
    emit songsRead();
}

// Lines that cannot be read are left out: their files are read again.
void SongTagCache::read() {
    const QStringList lines = QString::fromUtf8(readRegularFile(cacheFile_, kMaxCacheBytes).bytes)
                                  .split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 7)
            continue;
        bool sizeOk = false;
        bool modifiedOk = false;
        bool lengthOk = false;
        Entry entry{fields[0].toLongLong(&sizeOk), fields[1].toLongLong(&modifiedOk), SongTags{}};
        entry.tags->durationMs = fields[2].toLongLong(&lengthOk);
        entry.tags->title = fields[3];
        entry.tags->artist = fields[4];
        entry.tags->composer = fields[5];
        const QString path = fields.mid(6).join(QLatin1Char('\t'));
        if (sizeOk && modifiedOk && lengthOk && entry.size >= 0 && entry.tags->durationMs >= -1 &&
            !path.isEmpty())
            entries_.insert(path, entry);
    }
}

// Called with mutex_ held. Files that are no songs are not kept: they are
// looked at again in the next run, in case they have been mended.
QByteArray SongTagCache::cacheText() const {
    QByteArray bytes;
    for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry) {
        if (!entry->tags)
            continue;
        const SongTags& tags = *entry->tags;
        bytes += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                     .arg(entry->size)
                     .arg(entry->modified)
                     .arg(tags.durationMs)
                     .arg(field(tags.title), field(tags.artist), field(tags.composer), entry.key())
                     .toUtf8();
    }
    return bytes;
}

} // namespace trelvan
