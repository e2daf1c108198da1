#pragma once

#include "platform/media/SongTags.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace trelvan {

// The tags and lengths of song files, each read once in the background and
// kept in a cache file (one line a file: size, time of last change, length,
// title, artist, composer, path) that survives a restart. A file whose size or
// time of change differs from its line is read again.
//
// Lives in the window's thread: asking never touches the disk there, so a list
// of thousands of songs is shown at once and its titles fill in as they are
// read; they are told in batches, a few times a second (songsRead).
class SongTagCache : public QObject {
    Q_OBJECT
public:
    // How a file is read; readSongTags unless a test gives another.
    using Reader = std::function<std::optional<SongTags>(const QString& path)>;

    explicit SongTagCache(QString cacheFile, Reader reader = {}, QObject* parent = nullptr);
    // Ends the reading that runs and waits for it: no reader outlives the cache.
    ~SongTagCache() override;
    SongTagCache(const SongTagCache&) = delete;
    SongTagCache& operator=(const SongTagCache&) = delete;

    // What is known of `path`, as last read (possibly in an earlier run); none
    // when it has not been read yet or is no sound file. Never waits.
    std::optional<SongTags> known(const QString& path) const;
    // True when `path` has been looked at and is no sound file (or missing).
    bool isNoSong(const QString& path) const;
    // Queues `paths` to be checked in the background: those not read yet, or
    // changed since, are read; songsRead tells of them.
    void request(const QStringList& paths);
    // Waits until every queued file is checked (for tests and benchmarks);
    // the batches already read are told when the event loop runs next.
    void waitForIdle();
    // How many files were read since the cache was made.
    int reads() const { return reads_.load(); }

signals:
    // Some requested files have been read (or found to be no songs).
    void songsRead();

private:
    struct Entry {
        qint64 size = -1;
        qint64 modified = 0;          // ms since the epoch
        std::optional<SongTags> tags; // none: no sound file
    };

    void read();
    void check(const QString& path);
    void writeCache();
    void scheduleDelivery();
    void deliver();
    QByteArray cacheText() const;

    const QString cacheFile_;
    const Reader reader_;
    mutable std::mutex mutex_;
    QHash<QString, Entry> entries_;
    QSet<QString> queued_;
    int unwritten_ = 0; // entries read since the cache file was last written
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> deliveryScheduled_{false};
    std::atomic<int> reads_{0};
    QThreadPool pool_; // one reader at a time, beside the playing music
};

} // namespace trelvan
